# cmake -DFROM=<text file> -DTO=<copy> -P crlf.cmake: the copy with Windows line ends.
file(READ "${FROM}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${TO}" "${text}")
