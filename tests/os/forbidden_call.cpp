// Each snippet calls the operating system as only os/ may: compiled with the guard that every
// source outside os/ gets, each must fail to build. Snippet 0 is the control that must build:
// the standard library and what the game includes around the guard still compile.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#if QV_SNIPPET == 0
int main() {
  std::ostringstream text;
  text << std::filesystem::path("a") / "b";
  std::fputs(text.str().c_str(), stderr);
  return 0;
}
#elif QV_SNIPPET == 1
int main() {
  return std::fopen("a", "rb") != nullptr;
}
#elif QV_SNIPPET == 2
int main() {
  return std::getenv("HOME") != nullptr;
}
#elif QV_SNIPPET == 3
int main() {
  return ::open("a", O_RDONLY);
}
#elif QV_SNIPPET == 4
int main() {
  return ::fsync(1);
}
#elif QV_SNIPPET == 5
#include <fstream>
int main() {
  std::ofstream out("a");
  return out ? 0 : 1;
}
#elif QV_SNIPPET == 6
int main() {
  struct stat info {};
  return ::lstat("a", &info);
}
#elif QV_SNIPPET == 7
#include <pwd.h>
int main() {
  return ::getpwuid(::getuid()) != nullptr;
}
#elif QV_SNIPPET == 8
int main() {
  const std::time_t t = 0;
  std::tm local{};
  return ::localtime_r(&t, &local) != nullptr;
}
#elif QV_SNIPPET == 9
int main() {
  return ::unlink("a");
}
#endif
