// Put in front of every source of the game outside os/ by the build (-include), so that a call
// to the operating system anywhere else fails to compile: the game reaches the system only
// through os/files.h, os/system.h and os/whole_files.h, and a new system is one file in os/.
// The headers that declare these names are read first, so that a library's header read later
// compiles as before; from here on each name is poisoned, whoever includes what.
#pragma once

#ifdef __cplusplus
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#endif
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#if __has_include(<unistd.h>)
#include <unistd.h>
#endif
#if __has_include(<fcntl.h>)
#include <fcntl.h>
#endif
#if __has_include(<sys/stat.h>)
#include <sys/stat.h>
#endif
#if __has_include(<sys/file.h>)
#include <sys/file.h>
#endif
#if __has_include(<pwd.h>)
#include <pwd.h>
#endif
#if __has_include(<dirent.h>)
#include <dirent.h>
#endif

// Opening, reading and writing files, by C, POSIX and the C++ streams. (mingw's stdio.h makes
// popen a macro, which cannot be poisoned as it stands.)
#ifdef popen
#undef popen
#endif
#pragma GCC poison fopen freopen fdopen tmpfile tmpnam popen creat openat
#pragma GCC poison ofstream ifstream fstream basic_ofstream basic_ifstream basic_fstream filebuf
#pragma GCC poison fsync fdatasync ftruncate truncate lseek pread pwrite
// What stands at a name, and changing names and directories.
#pragma GCC poison fstat lstat fstatat chmod fchmod chown fchown faccessat
#pragma GCC poison unlink unlinkat rmdir mkdir mkdirat readlink link renameat mkstemp
#pragma GCC poison mkdtemp opendir fdopendir readdir closedir realpath chdir getcwd
// Locks, the environment, the user and the process.
#pragma GCC poison flock lockf fcntl getenv secure_getenv setenv unsetenv putenv
#pragma GCC poison getpwuid getpwnam getuid geteuid getpid
#pragma GCC poison localtime localtime_r
// The flags of a raw open are macros, which a library's own macros may name: they become names
// that nothing declares, so that a use fails where a mere mention does not.
#undef O_RDONLY
#undef O_WRONLY
#undef O_RDWR
#undef O_CREAT
#undef O_EXCL
#undef O_TRUNC
#undef O_APPEND
#undef O_NOFOLLOW
#define O_RDONLY qv_open_outside_os_is_forbidden
#define O_WRONLY qv_open_outside_os_is_forbidden
#define O_RDWR qv_open_outside_os_is_forbidden
#define O_CREAT qv_open_outside_os_is_forbidden
#define O_EXCL qv_open_outside_os_is_forbidden
#define O_TRUNC qv_open_outside_os_is_forbidden
#define O_APPEND qv_open_outside_os_is_forbidden
#define O_NOFOLLOW qv_open_outside_os_is_forbidden
