# Every outside library comes from Debian's packages (tools/install-deps.sh installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(OpenSSL 3 REQUIRED)

pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(PODOFO REQUIRED IMPORTED_TARGET libpodofo)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GL REQUIRED IMPORTED_TARGET gl)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Debian's OpenCV dnn package ships no CMake package file: use its libraries directly.
find_library(OPENCV_CORE_LIB opencv_core REQUIRED)
find_library(OPENCV_DNN_LIB opencv_dnn REQUIRED)
find_path(OPENCV_INCLUDE_DIR opencv2/dnn.hpp PATH_SUFFIXES opencv4 REQUIRED)

add_library(morvane::deps_engine INTERFACE IMPORTED)
target_link_libraries(morvane::deps_engine INTERFACE Threads::Threads nlohmann_json::nlohmann_json)

add_library(morvane::deps_platform INTERFACE IMPORTED)
target_link_libraries(morvane::deps_platform INTERFACE
    OpenSSL::Crypto OpenSSL::SSL PkgConfig::CURL PkgConfig::LIBZIP PkgConfig::PODOFO
    PkgConfig::PUGIXML PkgConfig::PCRE2 ${OPENCV_DNN_LIB} ${OPENCV_CORE_LIB})
target_include_directories(morvane::deps_platform INTERFACE ${OPENCV_INCLUDE_DIR})

add_library(morvane::deps_core INTERFACE IMPORTED)
# SQLCipher declares its key calls only with SQLITE_HAS_CODEC.
target_compile_definitions(morvane::deps_core INTERFACE SQLITE_HAS_CODEC)
target_link_libraries(morvane::deps_core INTERFACE PkgConfig::SQLCIPHER PkgConfig::PCRE2 PkgConfig::PUGIXML
    PkgConfig::CURL nlohmann_json::nlohmann_json)
