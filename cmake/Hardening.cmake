# The hardening flags Debian builds its packages with (stack protector, format checks,
# _FORTIFY_SOURCE, PIE, read-only relocations, immediate binding), from dpkg-buildflags with
# every hardening feature on. Optimisation and debug flags stay the build type's; a debug or
# sanitizer build goes without (_FORTIFY_SOURCE needs optimisation, the sanitizers their own).
option(KV_HARDEN "Build with the hardening flags of dpkg-buildflags" ON)
find_program(KV_DPKG_BUILDFLAGS dpkg-buildflags)
if(KV_HARDEN AND KV_DPKG_BUILDFLAGS AND NOT KV_SANITIZE AND NOT KV_FUZZ
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${KV_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^(-g|-O[0-9s]?|-ffile-prefix-map=.*|-fdebug-prefix-map=.*)$")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()
