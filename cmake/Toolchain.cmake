set(CONTRAIL_SANITIZERS "" CACHE STRING "Sanitizers to build with, as for -fsanitize")
option(CONTRAIL_FUZZ "Build the fuzz targets, and instrument everything for their coverage" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/cached-compile ${PROJECT_SOURCE_DIR})
# CMake would also pass the precompiled header's source by its absolute path, which ccache hashes as it stands.
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
file(CREATE_LINK ${PROJECT_BINARY_DIR}/compile_commands.json ${PROJECT_SOURCE_DIR}/compile_commands.json SYMBOLIC)

# A battle must replay bit for bit: no fused multiply-add, and signed integers wrap.
add_compile_options(-O2 -g1 -ffp-contract=off -fwrapv -pthread -fdebug-compilation-dir=.)
# Cached objects must not name the checkout that first compiled them.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
add_compile_options(-Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers)
# This standard library's own stable_sort trips the warning.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-fuse-ld=mold)

if(CONTRAIL_SANITIZERS)
    add_compile_options(-O1 -fsanitize=${CONTRAIL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${CONTRAIL_SANITIZERS})
endif()
# The fuzz targets link the same objects as the sanitized tests, which carry the coverage counters unused.
if(CONTRAIL_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
