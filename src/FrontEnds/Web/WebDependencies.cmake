# Dependencies of the browser build, from Debian's packages alone.
#
# nlohmann-json, fmt (header-only) and stb come from their Debian headers, but
# through a folder that links only those three: adding /usr/include itself
# would bring glibc's headers in front of emscripten's own libc.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "STACKPOP_WEB needs the emscripten toolchain: configure with emcmake cmake")
endif()

set(STACKPOP_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${STACKPOP_WEB_HEADERS})
foreach(folder nlohmann fmt stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${STACKPOP_WEB_HEADERS}/${folder} SYMBOLIC)
endforeach()

add_library(stackpop_web_headers INTERFACE)
target_include_directories(stackpop_web_headers SYSTEM INTERFACE ${STACKPOP_WEB_HEADERS})

# The names the libraries link against on the desktop.
add_library(nlohmann_json::nlohmann_json ALIAS stackpop_web_headers)
add_library(stackpop_web_fmt INTERFACE)
target_link_libraries(stackpop_web_fmt INTERFACE stackpop_web_headers)
target_compile_definitions(stackpop_web_fmt INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS stackpop_web_fmt)
add_library(fmt::fmt-header-only ALIAS stackpop_web_fmt)
# One thread and no SQLite in the page: the browser's storage keeps preferences.
# Exceptions as WebAssembly instructions: smaller and faster than emulating them in JavaScript.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_library(stackpop_web_nothing INTERFACE)
add_library(Threads::Threads ALIAS stackpop_web_nothing)
add_library(SQLite::SQLite3 ALIAS stackpop_web_nothing)

# The file store needs SQLite; the browser has its own store (WebPreferenceStore).
set(STACKPOP_WEB_EXCLUDED "/Platform/Services/SqlitePreferenceStore\\.cpp$")
