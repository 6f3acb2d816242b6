# The time that generated files and packages carry: the builder's SOURCE_DATE_EPOCH, or
# else the time of the changelog's latest entry, as Debian's package builds take it. Two
# builds of one source then give the same files.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(VEXMIRE_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
  file(STRINGS ${changelog} latest_entry REGEX "^ -- " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .*>  " "" latest_date "${latest_entry}")
  execute_process(COMMAND date -u -d "${latest_date}" +%s OUTPUT_VARIABLE VEXMIRE_SOURCE_DATE_EPOCH
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
endif()
