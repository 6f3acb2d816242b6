# Draws the pictures again with resources/make_pictures.py into a fresh folder and fails
# when any stored XPM file differs from what the generator writes now.
# Run as: cmake -DPYTHON=... -DSOURCE_DIR=... -DWORK_DIR=... -P PicturesMatchGenerator.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/resources/make_pictures.py ${WORK_DIR}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make_pictures.py failed: ${result}")
endif()
file(GLOB drawn RELATIVE ${WORK_DIR} ${WORK_DIR}/*.xpm)
file(GLOB stored RELATIVE ${SOURCE_DIR}/resources ${SOURCE_DIR}/resources/*.xpm)
if(NOT drawn STREQUAL stored)
  message(FATAL_ERROR "The generator draws ${drawn}, but resources/ holds ${stored}")
endif()
foreach(name IN LISTS drawn)
  file(READ ${WORK_DIR}/${name} now)
  file(READ ${SOURCE_DIR}/resources/${name} kept)
  if(NOT now STREQUAL kept)
    message(FATAL_ERROR "resources/${name} differs from what make_pictures.py draws: rerun it")
  endif()
endforeach()
list(LENGTH drawn count)
message(STATUS "${count} pictures match their generator")
