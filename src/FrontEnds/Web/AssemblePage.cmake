# Puts the page together beside the compiled game (run after every link):
#   cmake -DSOURCE=page folder -DOUT=build/web [-DICON_TOOL=program] -P AssemblePage.cmake
foreach(file index.html manifest.webmanifest)
  configure_file(${SOURCE}/${file} ${OUT}/${file} COPYONLY)
endforeach()

if(ICON_TOOL)
  execute_process(COMMAND ${ICON_TOOL} ${OUT} RESULT_VARIABLE painted)
  if(NOT painted EQUAL 0)
    message(FATAL_ERROR "the icons could not be drawn")
  endif()
endif()
foreach(icon icon-192.png icon-512.png icon-maskable-512.png)
  if(NOT EXISTS ${OUT}/${icon})
    message(FATAL_ERROR "${OUT}/${icon} is missing: build through `make web`, which draws the icons")
  endif()
endforeach()

# Every file the page needs, and one hash over all of them for the cache name.
set(files index.html manifest.webmanifest stackpop.js stackpop.wasm stackpop.data icon-192.png icon-512.png icon-maskable-512.png)
# The page is listed once, as "./", the address a visit opens (so the service
# worker's check of it finds it in the browser's cache); index.html is answered with it.
set(listed "\"./\"")
set(hashes "")
foreach(file IN LISTS files)
  file(SHA256 ${OUT}/${file} hash)
  string(APPEND hashes "${file}:${hash}\n")
  if(NOT file STREQUAL "index.html")
    string(APPEND listed ", \"${file}\"")
  endif()
endforeach()
string(SHA256 build_hash "${hashes}")
string(SUBSTRING ${build_hash} 0 16 BUILD_HASH)
set(FILES ${listed})
configure_file(${SOURCE}/sw.js.in ${OUT}/sw.js @ONLY)
file(WRITE ${OUT}/build-hash.txt "${BUILD_HASH}\n")
