# Warnings are on in every build; D52807_WERROR turns them into errors, for our own
# development and CI, never for a user's plain build.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
                    -Wcast-align -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
if(D52807_WERROR)
  add_compile_options(-Werror)
endif()

# Known false reports of g++ 12 in optimised builds: -Wrestrict inside std::string's own
# inlined code (GCC bug 105329), and -Wmaybe-uninitialized on the buffer of a temporary's
# std::string member as the temporary is destroyed (-O3) and on the value of a std::optional
# read only once it is known to hold one (-Os, GCC bug 80635). The clang build keeps its own
# checks of uninitialised reads.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()
