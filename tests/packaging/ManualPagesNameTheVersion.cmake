# Fails when a manual page names another version than the project's, in its footer or in
# its VERSION section: the pages are plain files that a version change must not forget.
# Run as: cmake -DVERSION=... -DSOURCE_DIR=... -P ManualPagesNameTheVersion.cmake
foreach(page Vexmire.6 Vexmire-leveleditor.6)
  file(STRINGS ${SOURCE_DIR}/packaging/${page} lines REGEX "Vexmire [0-9]")
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "Vexmire [0-9][0-9.]*[0-9]" named "${line}")
    foreach(found IN LISTS named)
      if(NOT found STREQUAL "Vexmire ${VERSION}")
        message(FATAL_ERROR "packaging/${page} names ${found}, the project is Vexmire ${VERSION}")
      endif()
    endforeach()
  endforeach()
  file(READ ${SOURCE_DIR}/packaging/${page} text)
  string(FIND "${text}" ".SH VERSION\nThis page describes Vexmire ${VERSION}." at)
  if(at EQUAL -1)
    message(FATAL_ERROR "packaging/${page} does not say that it describes Vexmire ${VERSION}")
  endif()
endforeach()
