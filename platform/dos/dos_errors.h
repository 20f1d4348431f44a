// errno turned into the DOS error a program tells apart.
#pragma once

namespace platform::dos {

int ErrorFromErrno(int error);

}  // namespace platform::dos
