# FindwxWidgets only sets variables; wrap them in an interface target so that
# each program links wx explicitly instead of through a directory-wide use-file.
if(CMAKE_CROSSCOMPILING)
  # A cross build's wx lies in a prefix of its own (given as wxWidgets_CONFIG_EXECUTABLE);
  # the search for the libraries wx-config names must look there too.
  execute_process(COMMAND sh ${wxWidgets_CONFIG_EXECUTABLE} --prefix
    OUTPUT_VARIABLE wx_prefix OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND CMAKE_FIND_ROOT_PATH ${wx_prefix})
endif()
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)

add_library(vexmire_wx INTERFACE)
target_include_directories(vexmire_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(vexmire_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(vexmire_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(vexmire_wx INTERFACE ${wxWidgets_LIBRARIES})
