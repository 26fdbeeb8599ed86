# Writes index.txt at the root of an asset folder: every file the game may read, one relative path a
# line, sorted. An APK's assets cannot be listed, so the game lists folders from this file.
# Run as a script:  cmake -DASSETS=<folder> -P cmake/AssetIndex.cmake
# The file is rewritten only when its content changes, so a build that runs it stays quiet.
if(NOT ASSETS)
  message(FATAL_ERROR "AssetIndex: pass -DASSETS=<asset folder>")
endif()
get_filename_component(ASSETS "${ASSETS}" ABSOLUTE)
file(GLOB_RECURSE _files LIST_DIRECTORIES false RELATIVE "${ASSETS}" "${ASSETS}/*")
# The scene and sprite generators and their caches are sources, not assets.
list(FILTER _files EXCLUDE REGEX "(^|/)(__pycache__|\\.[^/]*)(/|$)|\\.py$|^index\\.txt$")
list(SORT _files)
list(JOIN _files "\n" _text)
set(_text "${_text}\n")
set(_old "")
if(EXISTS "${ASSETS}/index.txt")
  file(READ "${ASSETS}/index.txt" _old)
endif()
if(NOT _old STREQUAL _text)
  file(WRITE "${ASSETS}/index.txt" "${_text}")
endif()
