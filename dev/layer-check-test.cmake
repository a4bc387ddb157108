# The layer check's own test: a small tree made in WORK_DIR holds, beside
# includes the layers allow, one include of each kind the check must name
# (a layer's upward include, and a lower folder's include of the folder
# above it within a layer), and the check run over it fails naming exactly
# those. Run by ctest (make test) as
#   cmake -DSOURCE_DIR=<checkout> -DWORK_DIR=<folder> -P dev/layer-check-test.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT WORK_DIR)
  message(FATAL_ERROR "SOURCE_DIR and WORK_DIR are needed")
endif()

set(tree "${WORK_DIR}/layer-check-tree")
file(REMOVE_RECURSE "${tree}")

# Each file and what it includes, as "file|header"; the files of the second
# list are the ones the check must name, as "file:line: includes \"header\"".
set(allowed_files
  "util/Low.h|"
  "util/ui/LowWindow.cpp|text/Upper.h"          # window code reaches every layer
  "text/Upper.h|util/Low.h"                     # text/ stands on util/
  "text/Upper.cpp|text/Upper.h"
  "grid/Model.h|util/Low.h"
  "grid/ui/ModelWindow.cpp|analysis/Analysis.h"
  "analysis/Analysis.h|grid/Model.h"            # analysis/ stands on grid/
  "tests/util/LowTest.cpp|text/Upper.h"         # tests may reach across
  "tests/grid/ModelTest.cpp|analysis/Analysis.h"
)
set(refused_files
  "util/Low.cpp|text/Upper.h"                   # util/ below text/
  "grid/Model.cpp|analysis/Analysis.h"          # grid/ below analysis/
  "text/Pane.cpp|grid/Model.h"                  # base below model
)

# The file and the header of a row, in `path` and `included`.
macro(split_row row)
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 path)
  list(GET parts 1 included)
endmacro()

foreach(row IN LISTS allowed_files refused_files)
  split_row("${row}")
  set(text "// A file of the layer check's test.\n")
  if(included)
    string(APPEND text "#include \"${included}\"\n")
  endif()
  file(WRITE "${tree}/${path}" "${text}")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${SOURCE_DIR}/dev/layer-check.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(said "${out}${err}")
if(status EQUAL 0)
  message(FATAL_ERROR "The layer check passed a tree with includes against the layers:\n${said}")
endif()

set(failures)
foreach(row IN LISTS refused_files)
  split_row("${row}")
  string(FIND "${said}" "${path}:2: includes \"${included}\"" at)
  if(at EQUAL -1)
    list(APPEND failures "not named: ${path} including ${included}")
  endif()
endforeach()
foreach(row IN LISTS allowed_files)
  split_row("${row}")
  string(FIND "${said}" "${path}:" at)
  if(NOT at EQUAL -1)
    list(APPEND failures "named, though allowed: ${path}")
  endif()
endforeach()
string(FIND "${said}" "3 include(s) against the layers" at)
if(at EQUAL -1)
  list(APPEND failures "the count of includes named is not 3")
endif()

file(REMOVE_RECURSE "${tree}")
if(failures)
  string(REPLACE ";" "\n  " listed "${failures}")
  message(FATAL_ERROR "The layer check judged the tree wrongly:\n  ${listed}\nIt said:\n${said}")
endif()
message(STATUS "The layer check names each include against the layers, and only those")
