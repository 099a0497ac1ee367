# Everything here comes from packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Protobuf REQUIRED)
find_package(date REQUIRED)
find_package(SQLite3 REQUIRED)

foreach(package egl fmt freetype2 fribidi glesv2 harfbuzz icu-uc libcrypto libcurl libmosquitto librsvg-2.0 pugixml
                sdl2 SDL2_image zlib)
    pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET ${package})
endforeach()
find_package(spdlog REQUIRED)
find_library(BOX2D_LIBRARY box2d REQUIRED)
pkg_check_modules(httplib REQUIRED QUIET IMPORTED_TARGET cpp-httplib)
