# The layer check: every #include "…" of the platform layer, the system's
# folders, the tests and the benchmarks may only name a header of its own
# layer or of a layer below it. Run by ctest (make test) as
#   cmake -DSOURCE_DIR=<checkout> -P dev/layer-check.cmake
# and fails naming each file and line that includes upwards.
#
# Layers, lowest first (docs/ARCHITECTURE.md, "Layout"):
#   core     framework/core                      (Qt Core and Gui)
#   gui      framework/gui                       (core)
#   script   framework/script                    (core; never gui, nor gui script)
#   base     util/, text/                        (core; util/ never text/)
#   model    grid/, net/, numeric/, analysis/, collection/   (core, base;
#            grid/ never analysis/)
#   richtext richtext/ and document/ without ui/: the rich-text engine and
#            the system's document over it       (core, base)
#   windows  every <folder>/ui/, app/, script/, tools/, server/
#                                                (everything)
# A test folder has the layer of what it tests (tests/grid: model,
# tests/grid/ui: windows); the benchmarks and fuzz targets are on top.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# Path (relative to the checkout) to layer: the first matching row wins.
set(layer_rows
  "^framework/core/"                                core
  "^framework/gui/"                                 gui
  "^framework/script/"                              script
  # The report streams over the document pane sit in text/ until they join
  # the document window; they are window code.
  "^text/F(Pane|Window)Stream"                      windows
  "^[a-z]+/ui/"                                     windows
  "^(util|text)/"                                   base
  "^(grid|net|numeric|analysis|collection)/"        model
  "^(richtext|document)/"                           richtext
  "^(app|script|tools|server)/"                     windows
  # The shared test helpers: the plain ones serve every layer, the drag
  # events (Qt's widgets alone), the controls' places and the stand-in for a
  # screen reader the framework's windows and up, the dialog answers and the main (which installs the
  # windows) belong to the windows.
  "^tests/support/TestSupport\\.h$"                 core
  "^tests/support/QtWarnings\\.h$"                  core
  "^tests/support/PaintKit\\.h$"                    core
  "^tests/support/GeneratedLabels\\.h$"             core
  "^tests/support/FileSizeLimit\\.h$"               core
  "^tests/support/CLocale\\.h$"                     core
  "^tests/support/TimeZoneScope\\.h$"               core
  "^tests/support/EnvironmentScope\\.h$"            core
  "^tests/support/RefusedWrites\\.h$"               core
  "^tests/support/Soon\\.h$"                        core
  "^tests/support/ResidentMemory\\.h$"              core
  "^tests/support/OutsideWrites\\.h$"               core
  "^tests/support/KilledWrite\\.h$"                 core
  "^tests/support/OtherProgram\\.h$"                core
  "^tests/support/HeldElsewhere\\.h$"               core
  "^tests/support/FewCallsDisk\\.h$"                core
  "^tests/support/BindMounts\\.h$"                  core
  "^tests/support/OpenFiles\\.h$"                   core
  "^tests/support/PdfWords\\.h$"                    core
  "^tests/support/ToolOutput\\.h$"                  core
  "^tests/support/PhotoLike\\.h$"                   core
  "^tests/support/SquareFonts\\.h$"                 core
  "^tests/support/PlantedLink\\.h$"                 core
  "^tests/support/LoopbackPorts\\.h$"               core
  "^tests/support/SavingElsewhere\\.h$"             base
  "^tests/support/MissingFonts\\.h$"                base
  "^tests/support/DragEvents\\.h$"                  gui
  "^tests/support/ControlPlaces\\.h$"               gui
  "^tests/support/HeadingPalettes\\.h$"             gui
  "^tests/support/AssistiveClient\\.h$"             gui
  "^tests/support/ReaderName\\.h$"                  gui
  "^tests/support/HeldDiskBox\\.h$"                 gui
  "^tests/support/ChooserOnScreen\\.h$"             gui
  "^tests/support/"                                 windows
  "^tests/core/"                                    core
  "^tests/gui/"                                     gui
  "^tests/script/"                                  script
  "^tests/[a-z]+/ui/"                               windows
  "^tests/(util|text)/"                             base
  "^tests/(grid|net|numeric|analysis|collection)/"  model
  "^tests/(richtext|document)/"                     richtext
  "^tests/"                                         windows
  "^bench/"                                         windows
  "^fuzz/"                                          windows
)

# What each layer may include.
set(allowed_core    core)
set(allowed_gui     core gui)
set(allowed_script  core script)
set(allowed_base    core base)
set(allowed_model   core base model)
set(allowed_richtext core base richtext)
set(allowed_windows core gui script base model richtext windows)

# Within a layer some folders stand below others: util/ below text/, grid/
# below analysis/. A file of the lower folder that is not window code (its
# ui/ is) may not include a header of the upper one; tests may reach across.
# Rows: the lower folder's files, the upper folder's headers, and the two
# names.
set(folder_rows
  "^util/"            "^text/"       util   text
  "^grid/"            "^analysis/"   grid   analysis
)

function(layer_of path out)
  set(rows ${layer_rows})
  list(LENGTH rows n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET rows ${i} pattern)
    list(GET rows ${j} layer)
    if(path MATCHES "${pattern}")
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(scanned_dirs framework util text grid net numeric analysis collection app document richtext script
    tools server tests bench fuzz)
set(files)
foreach(dir ${scanned_dirs})
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${dir}/*.h" "${SOURCE_DIR}/${dir}/*.cpp")
  list(APPEND files ${found})
endforeach()

list(LENGTH folder_rows folder_n)
math(EXPR folder_last "${folder_n} - 1")

set(violations)
set(count 0)
foreach(file ${files})
  layer_of("${file}" file_layer)
  if(NOT file_layer)
    continue()
  endif()
  math(EXPR count "${count} + 1")
  get_filename_component(file_dir "${file}" DIRECTORY)
  file(STRINGS "${SOURCE_DIR}/${file}" lines)
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    # Found as the compiler finds it: beside the file, from the checkout, or
    # from tests/ (the tests' own include folder). Generated headers are
    # found nowhere here and are left alone.
    set(resolved "")
    foreach(candidate "${file_dir}/${included}" "${included}" "tests/${included}")
      if(EXISTS "${SOURCE_DIR}/${candidate}")
        get_filename_component(resolved "${SOURCE_DIR}/${candidate}" ABSOLUTE)
        file(RELATIVE_PATH resolved "${SOURCE_DIR}" "${resolved}")
        break()
      endif()
    endforeach()
    if(NOT resolved)
      continue()
    endif()
    layer_of("${resolved}" header_layer)
    if(NOT header_layer OR header_layer IN_LIST allowed_${file_layer})
      if(header_layer AND NOT file_layer STREQUAL "windows")
        foreach(i RANGE 0 ${folder_last} 4)
          math(EXPR j "${i} + 1")
          math(EXPR k "${i} + 2")
          math(EXPR l "${i} + 3")
          list(GET folder_rows ${i} lower)
          list(GET folder_rows ${j} upper)
          if(file MATCHES "${lower}" AND resolved MATCHES "${upper}")
            list(GET folder_rows ${k} lower_name)
            list(GET folder_rows ${l} upper_name)
            list(APPEND violations
                 "${file}:${line_number}: includes \"${included}\": ${lower_name}/ may not include ${upper_name}/")
          endif()
        endforeach()
      endif()
      continue()
    endif()
    list(APPEND violations
         "${file}:${line_number}: includes \"${included}\": ${file_layer} may not include ${header_layer}")
  endforeach()
endforeach()

if(violations)
  foreach(v IN LISTS violations)
    message("${v}")
  endforeach()
  list(LENGTH violations n)
  message(FATAL_ERROR "${n} include(s) against the layers")
endif()
message(STATUS "Layer check: ${count} files, every include within its layer or below")
