# A cross compiler (emscripten, mingw) searches only its own system headers.
# rzy_host_headers(VAR library...) links the named header-only libraries of
# the build machine's /usr/include, and nothing else of it, into a folder of
# the current build directory, and sets VAR to that folder.
function(rzy_host_headers var)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/host_headers)
  file(MAKE_DIRECTORY ${folder})
  foreach(library IN LISTS ARGN)
    file(CREATE_LINK /usr/include/${library} ${folder}/${library} SYMBOLIC)
  endforeach()
  set(${var} ${folder} PARENT_SCOPE)
endfunction()
