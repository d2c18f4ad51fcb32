# A short run of the program spends about a third of its time in the dynamic loader, most of
# it binding the C++ runtime's symbols. D52807_STATIC_RUNTIME links libstdc++, libgcc and
# pugixml (Debian's libpugixml.a) into the program d52807; the C libraries stay shared, so the
# Debian package still depends on them (dpkg-shlibdeps finds what the program really loads).
# d52807-libreoffice keeps the shared C++ runtime: LibreOffice's UNO libraries, which it
# links, are built on it and load it anyway, and one process must not hold two copies of it.
# It takes the static pugixml all the same, which holds no part of the C++ runtime.
# On by default in optimised builds; off under the sanitizers and the fuzz targets, whose
# runtimes come with the shared C++ runtime. Tests and benchmarks keep the shared C++ runtime
# either way: GoogleTest and Google Benchmark are shared libraries built on it, and one
# process must not hold two copies of it.
include(CheckLinkerFlag)
set(d52807_static_runtime_default OFF)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" AND NOT D52807_SANITIZE
   AND TARGET pugixml::static)
  check_linker_flag(CXX "-static-libstdc++;-static-libgcc" d52807_has_static_libstdcxx)
  if(d52807_has_static_libstdcxx)
    set(d52807_static_runtime_default ON)
  endif()
endif()
option(D52807_STATIC_RUNTIME "Link the C++ runtime and pugixml into the program d52807"
       ${d52807_static_runtime_default})
if(D52807_STATIC_RUNTIME AND D52807_SANITIZE)
  message(FATAL_ERROR "D52807_STATIC_RUNTIME does not go with the sanitizers")
endif()
if(D52807_STATIC_RUNTIME AND NOT TARGET pugixml::static)
  message(FATAL_ERROR "D52807_STATIC_RUNTIME needs pugixml's static library (libpugixml.a)")
endif()

# The pugixml our libraries link: the static one when the program takes the runtime in.
if(D52807_STATIC_RUNTIME)
  set(D52807_PUGIXML pugixml::static)
else()
  set(D52807_PUGIXML pugixml::pugixml)
endif()

# Links the C++ runtime into an executable when the option is on; never into one that links
# the LibreOffice backend.
function(d52807_link_runtime target)
  if(D52807_STATIC_RUNTIME)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
