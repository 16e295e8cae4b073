# The hardening of a distribution's package build (make deb): fortified C
# library calls, stack protection, read-only relocations bound at start, and
# position-independent programs.
option(KIRROW_HARDENING "Build with the hardening flags of a distribution package" OFF)
if(KIRROW_HARDENING)
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong)
  add_link_options(-Wl,-z,relro,-z,now)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
endif()
