# Installs the built resource folder into <prefix>/share/tobbelkin, run by `cmake --install`
# with the variables that cmake/Install.cmake sets. The build tree keeps a large picture
# twice (the PNG the tools read, its tiles the app reads); an installed folder keeps the
# tiles alone. The icons go to the hicolor theme instead. With TOBBELKIN_LINK_FONTS the
# fonts are links to the font packages' files.

cmake_policy(VERSION 3.25)
# file(INSTALL) puts DESTDIR in front by itself; the links are made by hand, with it.
set(share "${CMAKE_INSTALL_PREFIX}/${TOBBELKIN_DATADIR}")
set(dest "${share}/tobbelkin")
set(link_dest "$ENV{DESTDIR}${dest}")
if(NOT EXISTS "${TOBBELKIN_RES}/locale/strings.json")
  message(FATAL_ERROR "no resource folder at ${TOBBELKIN_RES}: build the `assets` target first")
endif()

# The system file of each font of the table, when fonts are linked.
set(font_names "")
if(TOBBELKIN_LINK_FONTS)
  file(STRINGS "${TOBBELKIN_FONT_TABLE}" font_lines REGEX "^[^#]")
  foreach(line IN LISTS font_lines)
    string(REGEX MATCHALL "[^ \t]+" fields "${line}")
    list(GET fields 0 name)
    list(GET fields 1 system_file)
    list(APPEND font_names "${name}")
    set(font_${name} "${system_file}")
  endforeach()
endif()


file(GLOB_RECURSE files RELATIVE "${TOBBELKIN_RES}" "${TOBBELKIN_RES}/*")
list(SORT files)
foreach(path IN LISTS files)
  get_filename_component(folder "${path}" DIRECTORY)
  get_filename_component(leaf "${path}" NAME)
  get_filename_component(stem "${path}" NAME_WLE)
  get_filename_component(extension "${path}" LAST_EXT)
  # The build's lists, and the pictures only the tests read.
  if(path MATCHES "^(\\.manifest|test-data)/" OR path STREQUAL "manifest.txt"
     OR extension STREQUAL ".tmp")
    continue()
  endif()
  if(folder STREQUAL "icons")
    if(leaf STREQUAL "scalable.svg")
      set(theme "${share}/icons/hicolor/scalable/apps")
      file(INSTALL "${TOBBELKIN_RES}/${path}" DESTINATION "${theme}"
           RENAME "${TOBBELKIN_APP_ID}.svg")
    else()
      set(theme "${share}/icons/hicolor/${stem}x${stem}/apps")
      file(INSTALL "${TOBBELKIN_RES}/${path}" DESTINATION "${theme}"
           RENAME "${TOBBELKIN_APP_ID}.png")
    endif()
    continue()
  endif()
  if(extension STREQUAL ".png" AND EXISTS "${TOBBELKIN_RES}/${folder}/${stem}.tiles")
    continue()  # its tiles stand for it
  endif()
  if(leaf IN_LIST font_names AND folder STREQUAL "")
    # A link relative to the folder when both lie under the prefix, as Debian wants.
    set(target "${font_${leaf}}")
    cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${target}" NORMALIZE under_prefix)
    if(under_prefix)
      file(RELATIVE_PATH target "${share}/tobbelkin" "${target}")
    endif()
    file(MAKE_DIRECTORY "${link_dest}")
    file(REMOVE "${link_dest}/${leaf}")
    message(STATUS "Linking: ${link_dest}/${leaf} -> ${target}")
    file(CREATE_LINK "${target}" "${link_dest}/${leaf}" SYMBOLIC)
    continue()
  endif()
  file(INSTALL "${TOBBELKIN_RES}/${path}" DESTINATION "${dest}/${folder}"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
