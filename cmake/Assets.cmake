# The asset pipeline's build glue.
#
# A generator is a small C++ program under tools/ that writes files into the resource
# folder and lists them in a manifest fragment. It runs again only when its own code or
# one of its declared art sources changes, so a rebuild with no change costs nothing.
# The `assets` target also joins the fragments into <resource folder>/manifest.txt.

include(${CMAKE_CURRENT_LIST_DIR}/Deps.cmake)

# What the generators need from the system, checked before any generator's folder, so
# that a missing one stops the configure step with the Debian package to install.
if(TOBBELKIN_BUILD_ASSETS)
  tobbelkin_require_pkg(cairo cairo libcairo2-dev)
  tobbelkin_require_pkg(librsvg librsvg-2.0 librsvg2-dev)
  tobbelkin_require_pkg(libjpeg libjpeg libjpeg62-turbo-dev)
  tobbelkin_require_pkg(fluidsynth fluidsynth libfluidsynth-dev)
  tobbelkin_require_lib(mp3lame mp3lame lame/lame.h libmp3lame-dev)
  tobbelkin_require_file(/usr/share/sounds/sf2/FluidR3_GM.sf2 fluid-soundfont-gm)
  tobbelkin_require_file(/usr/include/qoi.h libqoi-dev)
endif()

# The target of one asset step, joined to `assets`; its manifest fragment is its stamp.
function(tobbelkin_asset_step name stamp)
  add_custom_target(assets_${name} ALL DEPENDS "${stamp}")
  set_property(GLOBAL APPEND PROPERTY TOBBELKIN_ASSET_TARGETS assets_${name})
  set_property(GLOBAL APPEND PROPERTY TOBBELKIN_ASSET_FRAGMENTS "${stamp}")
endfunction()

# tobbelkin_generator(NAME SOURCES... [DEPS libs...] [ART files-or-globs...] [INPUTS files...])
#   Builds the program gen_NAME and runs it as
#     gen_NAME --out <resource folder> --art <source>/art --manifest <fragment>
#   whenever the program, any ART file (globs relative to art/) or any INPUTS file
#   (absolute paths outside art/, such as a system font or a table in tools/) changes.
#   A generator with an input from outside the source tree (a font, the soundfont) makes
#   files that are not wholly ours: THIRD-PARTY.md must name them (a test checks).
function(tobbelkin_generator name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ART;INPUTS" ${ARGN})
  foreach(input IN LISTS ARG_INPUTS)
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${input}" NORMALIZE ours)
    if(NOT ours)
      set_property(GLOBAL APPEND PROPERTY TOBBELKIN_STEPS_FROM_ELSEWHERE ${name})
    endif()
  endforeach()
  add_executable(gen_${name} ${ARG_SOURCES})
  target_include_directories(gen_${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(gen_${name} PRIVATE tobbelkin_options tools_common ${ARG_DEPS})
  set(art_files "")
  foreach(pattern IN LISTS ARG_ART)
    file(GLOB_RECURSE matched CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/art/${pattern}")
    list(APPEND art_files ${matched})
  endforeach()
  # The list of ART files, rewritten only when it changes: a deleted source runs the
  # generator again too (a shorter DEPENDS list alone would not).
  set(art_list "${CMAKE_BINARY_DIR}/asset-sources/${name}.txt")
  list(JOIN art_files "\n" art_text)
  set(old_text "")
  if(EXISTS "${art_list}")
    file(READ "${art_list}" old_text)
  endif()
  if(NOT old_text STREQUAL art_text OR NOT EXISTS "${art_list}")
    file(WRITE "${art_list}" "${art_text}")
  endif()
  set(stamp "${TOBBELKIN_RESOURCE_DIR}/.manifest/${name}.txt")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND gen_${name} --out "${TOBBELKIN_RESOURCE_DIR}" --art "${CMAKE_SOURCE_DIR}/art"
            --manifest "${stamp}"
    DEPENDS gen_${name} ${art_files} ${ARG_INPUTS} "${art_list}"
    COMMENT "Generating assets: ${name}"
    VERBATIM)
  tobbelkin_asset_step(${name} "${stamp}")
endfunction()

# tobbelkin_svg_pictures(NAME FOLDER)
#   A generator with no code of its own: every SVG below art/FOLDER becomes the picture of
#   the same resource path (FOLDER/assets/img/ok.svg -> assets/img/ok.png; a name ending
#   in .jpg.svg gives a JPEG), at the width and height in px that its <svg> states.
function(tobbelkin_svg_pictures name folder)
  tobbelkin_generator(${name}
    SOURCES "${CMAKE_SOURCE_DIR}/tools/pictures/svg_pictures.cpp"
    DEPS tools_graphics
    ART "${folder}/*.svg")
  target_compile_definitions(gen_${name} PRIVATE TOBBELKIN_SVG_FOLDER="${folder}")
endfunction()

# tobbelkin_copied_assets(NAME [DEST folder] FILES files...)
#   Files that go into the resource folder as they are (string tables, say), below DEST
#   (default: the top), copied again when one changes and listed in the manifest.
function(tobbelkin_copied_assets name)
  cmake_parse_arguments(ARG "" "DEST" "FILES" ${ARGN})
  set(stamp "${TOBBELKIN_RESOURCE_DIR}/.manifest/${name}.txt")
  list(JOIN ARG_FILES "|" file_arg)
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -D "RES=${TOBBELKIN_RESOURCE_DIR}" -D "DEST=${ARG_DEST}"
            -D "FILES=${file_arg}" -D "MANIFEST=${stamp}"
            -P "${CMAKE_SOURCE_DIR}/cmake/CopyAssets.cmake"
    DEPENDS ${ARG_FILES} "${CMAKE_SOURCE_DIR}/cmake/CopyAssets.cmake"
    COMMENT "Copying assets: ${name}"
    VERBATIM)
  tobbelkin_asset_step(${name} "${stamp}")
endfunction()

# Called once at the end of the top-level file: the `assets` target stands for all of
# them, and writes the combined manifest again only when a fragment changed.
function(tobbelkin_finish_assets)
  get_property(elsewhere GLOBAL PROPERTY TOBBELKIN_STEPS_FROM_ELSEWHERE)
  if(elsewhere)
    list(REMOVE_DUPLICATES elsewhere)
    list(JOIN elsewhere "\n" elsewhere_text)
    file(WRITE "${TOBBELKIN_RESOURCE_DIR}/.manifest/from-elsewhere.list" "${elsewhere_text}\n")
  endif()
  get_property(targets GLOBAL PROPERTY TOBBELKIN_ASSET_TARGETS)
  get_property(fragments GLOBAL PROPERTY TOBBELKIN_ASSET_FRAGMENTS)
  if(NOT targets)
    add_custom_target(assets ALL)
    return()
  endif()
  set(manifest "${TOBBELKIN_RESOURCE_DIR}/manifest.txt")
  list(JOIN fragments "|" fragment_arg)  # a ';' would split the command argument
  add_custom_command(
    OUTPUT "${manifest}"
    COMMAND "${CMAKE_COMMAND}" -D "OUT=${manifest}" -D "FRAGMENTS=${fragment_arg}"
            -P "${CMAKE_SOURCE_DIR}/cmake/CombineManifest.cmake"
    DEPENDS ${fragments} "${CMAKE_SOURCE_DIR}/cmake/CombineManifest.cmake"
    COMMENT "Writing the asset manifest"
    VERBATIM)
  add_custom_target(assets ALL DEPENDS "${manifest}")
  add_dependencies(assets ${targets})
endfunction()
