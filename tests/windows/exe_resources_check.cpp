// Reads the built exe's resources as Windows does for Explorer: its icon at every size the
// file holds, and the version that its properties show.
//   exe_resources_check <quelvarion.exe> <version>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Returns 1 so that main can report a failure and give its exit status in one return statement.
int fail(const char* what) {
  std::fprintf(stderr, "FAIL: %s\n", what);
  return 1;
}

std::wstring wide(const char* text) {
  // With -1 as the length the call counts up to and including the terminating zero, so "1.2" gives
  // 4.
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
  // The converted text carries its terminator; left in, it would make the comparison with
  // ProductVersion fail, since wstring compares lengths too.
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: exe_resources_check <exe> <version>");
  const std::wstring exe = wide(argv[1]);
  // Loaded as a data file, the exe is only mapped for reading its resources and none of its code
  // runs.
  const HMODULE module = ::LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return fail("the exe cannot be loaded as data");
  // The icon's directory in the exe: one picture of each size the icon file holds.
  const HRSRC group = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  const auto* directory =
      group ? static_cast<const unsigned char*>(::LockResource(::LoadResource(module, group)))
            : nullptr;
  if (!directory) return fail("the exe has no icon");
  // The count is the little-endian word at bytes 4 and 5, and the entries begin right after it at
  // byte 6.
  const int count = directory[4] | (directory[5] << 8);
  std::string sides;
  for (int i = 0; i < count; ++i) {
    const int side = directory[6 + 14 * i];  // each entry 14 bytes; a side of 256 is 0
    sides += std::to_string(side == 0 ? 256 : side) + " ";
  }
  // One comparison pins the number of pictures, their sizes and their order; the trailing blank
  // comes from the loop.
  if (sides != "16 32 48 256 ") return fail(("the icon's sizes are " + sides).c_str());
  // The directory only lists sizes, so the largest picture is also loaded and its colour bitmap
  // measured.
  const HANDLE icon = ::LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 256, 256, 0);
  ICONINFO info{};
  BITMAP picture{};
  if (!icon || !::GetIconInfo(static_cast<HICON>(icon), &info) ||
      !::GetObjectW(info.hbmColor, sizeof picture, &picture) || picture.bmWidth != 256)
    return fail("the 256-pixel icon does not load");
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  std::string block(size, '\0');
  if (size == 0 || !::GetFileVersionInfoW(exe.c_str(), 0, size, block.data()))
    return fail("the exe has no version resource");
  // VerQueryValueW hands back pointers into block, so block has to outlive both fixed and text.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length))
    return fail("the version resource has no fixed part");
  char numbers[64];
  // Each half packs two 16-bit numbers: 0x00010002 and 0x00030000 print as "1.2.3". The low word
  // of the second half is not compared.
  std::snprintf(numbers, sizeof numbers, "%u.%u.%u",
                static_cast<unsigned>(HIWORD(fixed->dwFileVersionMS)),
                static_cast<unsigned>(LOWORD(fixed->dwFileVersionMS)),
                static_cast<unsigned>(HIWORD(fixed->dwFileVersionLS)));
  if (std::string(numbers) != argv[2]) return fail("the file version is not the project's");
  wchar_t* text = nullptr;
  if (!::VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\ProductVersion",
                        reinterpret_cast<void**>(&text), &length) ||
      std::wstring(text) != wide(argv[2]))
    return fail("the product version is not the project's");
  std::printf("ok   the exe's icon loads at 16, 32, 48 and 256 pixels; its version is %s\n",
              numbers);
  return 0;
}
