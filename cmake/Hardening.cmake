# The hardening Debian builds its packages with, for every program and test built here:
# stack protector, format strings that are literals or checked, fortified libc calls,
# position-independent executables, and relocations made read-only with every symbol
# bound at start. The flags are those of
# GCC and Clang with an ELF linker; other toolchains (MinGW makes PE files) are left
# as they are.
include(CheckPIESupported)

if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$" AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  check_pie_supported(OUTPUT_VARIABLE pie_message LANGUAGES CXX)
  if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(FATAL_ERROR "The linker makes no position-independent executables: ${pie_message}")
  endif()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)

  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # The fortified calls need the optimizer, and AddressSanitizer checks the same calls
  # itself; a definition the compiler brings is replaced, not redefined.
  if(NOT VEXMIRE_SANITIZE)
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
