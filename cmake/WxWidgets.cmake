# FindwxWidgets only sets variables; wrap them in an interface target so that
# each program links wx explicitly instead of through a directory-wide use-file.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)

add_library(vexmire_wx INTERFACE)
target_include_directories(vexmire_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(vexmire_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(vexmire_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(vexmire_wx INTERFACE ${wxWidgets_LIBRARIES})
