# One static library per layer, and per part of a layer that has its own
# include rules (docs/development.md has the table; the `layers` test checks
# it). Sources and QML files are picked up from the target's folder, so adding
# a file never means editing a CMakeLists.txt.
#
# brevinkart_layer(<target> DIR <folder from the repository root>
#                  [EXCLUDE_DIRS <sub-folders that are targets of their own>]
#                  [EXCLUDE <regex>...] [QML_URI <module uri>]
#                  [QML_DEPENDS <module uri>...] [LINK <targets>...])
#
# Include paths are exported per target: each target publishes a folder of its
# own under the build tree that mirrors only its files at their path from the
# repository root (`#include "toolkit/ui/Page.h"` keeps working), so a target
# that does not link another cannot include that one's headers at all.
#
# With QML_URI the target is also a QML module (qt_add_qml_module, no plugin:
# the types are registered by linking). Its QML files are compiled by
# qmlcachegen and served at qrc:/qt/qml/<uri as a path>/<path in the folder>;
# its C++ types register themselves with QML_ELEMENT and friends. Other files
# (SVG, PNG, JSON) are plain resources at qrc:/<folder>/<path in the folder>.
# QML_DEPENDS names the QML modules whose types the module's C++ types use
# (QtQuick for QQuickItem and QColor): qmllint needs them to know the types
# of the module's properties.
set(BREVINKART_QML_IMPORT_PREFIX "/qt/qml")

function(brevinkart_layer name)
  cmake_parse_arguments(ARG "" "DIR;QML_URI" "LINK;EXCLUDE;EXCLUDE_DIRS;QML_DEPENDS" ${ARGN})
  set(dir "${PROJECT_SOURCE_DIR}/${ARG_DIR}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  file(GLOB_RECURSE qml_files CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/*.qml")
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/*.svg" "${dir}/*.png" "${dir}/*.json")
  foreach(sub IN LISTS ARG_EXCLUDE_DIRS)
    list(FILTER sources EXCLUDE REGEX "^${dir}/${sub}/")
    list(FILTER qml_files EXCLUDE REGEX "^${sub}/")
    list(FILTER asset_files EXCLUDE REGEX "^${sub}/")
  endforeach()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()

  # The target's own include folder: one link per entry of its folder, the
  # sub-folders that are other targets left out.
  set(include_root "${PROJECT_BINARY_DIR}/include/${name}")
  file(REMOVE_RECURSE "${include_root}")
  file(MAKE_DIRECTORY "${include_root}/${ARG_DIR}")
  file(GLOB entries RELATIVE "${dir}" "${dir}/*")
  foreach(entry IN LISTS entries)
    if(entry IN_LIST ARG_EXCLUDE_DIRS OR entry MATCHES "^CMakeLists\\.txt$")
      continue()
    endif()
    file(CREATE_LINK "${dir}/${entry}" "${include_root}/${ARG_DIR}/${entry}" SYMBOLIC)
  endforeach()

  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources AND NOT qml_files)
    # Nothing built here yet: an interface target keeps the link lists whole.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${include_root}")
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
    return()
  endif()

  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${dir}/*.h")
  foreach(sub IN LISTS ARG_EXCLUDE_DIRS)
    list(FILTER headers EXCLUDE REGEX "^${dir}/${sub}/")
  endforeach()
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC "${include_root}")
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${BREVINKART_UNITY})

  if(ARG_QML_URI)
    string(REPLACE "." "_" module_id "${ARG_QML_URI}")
    string(REPLACE "." "/" module_path "${ARG_QML_URI}")
    qt_add_qml_module(${name}
      URI ${ARG_QML_URI}
      VERSION 1.0
      NO_PLUGIN
      RESOURCE_PREFIX ${BREVINKART_QML_IMPORT_PREFIX}
      OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/qml/${module_path}"
      DEPENDENCIES ${ARG_QML_DEPENDS}
      QML_FILES ${qml_files})
    # The generated registration names each header by its file name alone;
    # headers in sub-folders need their folder on its include path.
    set(header_dirs "")
    foreach(header IN LISTS headers)
      get_filename_component(header_dir "${header}" DIRECTORY)
      list(APPEND header_dirs "${header_dir}")
    endforeach()
    list(REMOVE_DUPLICATES header_dirs)
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}_qmltyperegistrations.cpp"
      PROPERTIES INCLUDE_DIRECTORIES "${header_dirs}" SKIP_UNITY_BUILD_INCLUSION ON)
    # Nothing refers to the generated registration of a static module, so
    # the linker would leave it out of every program and the module's types
    # would be unknown. Each program that links the module is told to keep it
    # (its static registration then announces the module to the QML engine).
    set(register_function "qml_register_types_${module_id}")
    string(LENGTH "${register_function}" register_length)
    target_link_options(${name} INTERFACE "LINKER:--undefined=_Z${register_length}${register_function}v")
  endif()

  if(asset_files)
    qt_add_resources(${name} "${name}_assets" PREFIX "/${ARG_DIR}" FILES ${asset_files})
  endif()
endfunction()
