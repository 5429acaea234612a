# Runs kvdtool end to end: PART "grid" generates, checks, resaves
# (byte-identical) and exports; PART "content" checks the program's own
# diagrams. Two parts so that CTest runs them side by side: each starts the
# tool once a file, which under the sanitizers is most of the time.
# cmake -DKVDTOOL=<path> -DWORK=<scratch folder> -DRESOURCES=<resources folder> -DPART=grid|content
#       -P KvdtoolCheck.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
function(run)
  execute_process(COMMAND ${KVDTOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "kvdtool ${ARGN} failed (${rc}): ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()
if(PART STREQUAL "grid")
# 40,000 boxes at the usual pitch would reach far past the work space and past
# the 16-bit coordinates of the file: the grid is drawn denser and must read
# back as written, without an error and with every check passed.
foreach(n 40000 30)
  run(gen ${n} "${WORK}/g.kvd")
  run(check "${WORK}/g.kvd")
  if(out MATCHES "error" OR NOT out MATCHES "validation: passed")
    message(FATAL_ERROR "the diagram of ${n} boxes does not check clean: ${out}")
  endif()
  run(resave "${WORK}/g.kvd" "${WORK}/r.kvd")
  file(SHA256 "${WORK}/g.kvd" a)
  file(SHA256 "${WORK}/r.kvd" b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "resave changed the diagram of ${n} boxes")
  endif()
endforeach()
run(export "${WORK}/g.kvd" "${WORK}/g.png" --scale 50 --antialias 0)
if(NOT EXISTS "${WORK}/g.png")
  message(FATAL_ERROR "no exported picture")
endif()
execute_process(COMMAND ${KVDTOOL} gen 100000000 "${WORK}/huge.kvd" RESULT_VARIABLE rc OUTPUT_QUIET
                ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "do not fit" OR EXISTS "${WORK}/huge.kvd")
  message(FATAL_ERROR "a grid too large for the work space was not refused (${rc}): ${err}")
endif()
execute_process(COMMAND ${KVDTOOL} check "${WORK}/missing.kvd" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "a missing file checked sound")
endif()
message(STATUS "kvdtool: gen, check, resave and export work")
return()
elseif(NOT PART STREQUAL "content")
  message(FATAL_ERROR "PART must be grid or content, not '${PART}'")
endif()
# The program's own content: every diagram, template variant and symbol
# library `kvdtool content` writes checks clean, a resave reproduces a
# diagram byte for byte (the sample's flow indicators with it), and the
# program folders hold exactly what it writes, previews aside (they follow
# the drawing code).
function(without_preview path out)
  file(READ "${path}" text)
  string(REGEX REPLACE "Preview [0-9]+ [0-9]+\r?\n[{][^}]*[}]\r?\n" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
run(content "${WORK}/content")
file(GLOB_RECURSE made_files RELATIVE "${WORK}/content" "${WORK}/content/*")
file(GLOB_RECURSE held_files RELATIVE "${RESOURCES}" "${RESOURCES}/Samples/*.kvd" "${RESOURCES}/Template/*.kvd"
     "${RESOURCES}/Template/Variants/*.kvv" "${RESOURCES}/Symbols/*.kv?" "${RESOURCES}/Clipart/*.png")
list(SORT made_files)
list(SORT held_files)
if(NOT made_files STREQUAL held_files)
  message(FATAL_ERROR "the program folders hold ${held_files}, the program writes ${made_files}: "
                      "run kvdtool content resources")
endif()
foreach(rel IN LISTS made_files)
  if(rel MATCHES "[.]png$")
    continue()   # pictures are compared by SymbolLibraries.ClipartIsWhatTheProgramDraws
  endif()
  set(made "${WORK}/content/${rel}")
  # Every diagram, variant and symbol library checks clean.
  run(check "${made}")
  if(out MATCHES "error" OR NOT out MATCHES "validation: passed")
    message(FATAL_ERROR "${rel} does not check clean: ${out}")
  endif()
  if(NOT rel MATCHES "^Symbols/")
    # A variant's style records hold only the keys it changes; a resave
    # writes them whole.
    if(NOT rel MATCHES "[.]kvv$")
      run(resave "${made}" "${WORK}/resaved.kvd")
      file(SHA256 "${made}" a)
      file(SHA256 "${WORK}/resaved.kvd" b)
      if(NOT a STREQUAL b)
        message(FATAL_ERROR "resave changed ${rel}")
      endif()
    endif()
    without_preview("${made}" written)
    without_preview("${RESOURCES}/${rel}" held)
  else()
    file(READ "${made}" written)
    file(READ "${RESOURCES}/${rel}" held)
  endif()
  if(NOT written STREQUAL held)
    message(FATAL_ERROR "resources/${rel} is not what the program writes: run kvdtool content resources")
  endif()
endforeach()
run(resave "${RESOURCES}/Samples/InitialSample.kvd" "${WORK}/sample.kvd")
file(STRINGS "${WORK}/sample.kvd" stamps REGEX "FIType \"FI_ARWHEAD\"")
if(NOT stamps)
  message(FATAL_ERROR "resave dropped the sample's flow indicators")
endif()
message(STATUS "kvdtool: the program's diagrams check clean and are what it writes")
