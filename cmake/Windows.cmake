# Windows programs: linked statically, so that they need no DLL besides the system's own,
# each with its icon, version information and manifest compiled in.
enable_language(RC)
add_link_options(-static -static-libgcc -static-libstdc++)

# The same sources give the same programs from any folder at any time: no link time in the
# PE header, and the debug symbols name the source folder as ".". The symbols leave the
# code as it is; they go to a file of their own beside each program (see below).
add_compile_options(-g -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
add_link_options(LINKER:--no-insert-timestamp)

# Build tools run on the build machine: a cross build takes them from a native build
# of this project (its build folder).
set(VEXMIRE_HOST_BUILD_DIR "" CACHE PATH "A native build of this project, for its build tools")

# "1.0.0" as the resource compiler wants it: "1,0,0,0".
set(VEXMIRE_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(VEXMIRE_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")

# vexmire_windows_program(target description icon): a GUI program (no console window)
# whose resources carry the icon file `icon` (from resources/), the description and the
# version. Its debug symbols are copied into PROGRAM.exe.debug beside it, which the
# stripped program of an installation links to (packaging/Windows.cmake); objcopy writes
# SOURCE_DATE_EPOCH into the copy's PE header, or else the time of the day.
function(vexmire_windows_program target description icon)
  set(VEXMIRE_RC_NAME ${target})
  set(VEXMIRE_RC_DESCRIPTION ${description})
  set(VEXMIRE_RC_ICON ${VEXMIRE_ICO_DIR}/${icon}.ico)
  set(VEXMIRE_RC_ARCHIVE_ICON ${VEXMIRE_ICO_DIR}/vexmire-archive.ico)
  set(manifest_in ${PROJECT_SOURCE_DIR}/resources/windows/vexmire.manifest)
  set(VEXMIRE_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${manifest_in} ${VEXMIRE_RC_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES
    OBJECT_DEPENDS "${VEXMIRE_ICO_DIR}/${icon}.ico;${VEXMIRE_RC_MANIFEST}")
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  add_dependencies(${target} vexmire_icons)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VEXMIRE_SOURCE_DATE_EPOCH}
            ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMENT "Copying the debug symbols of ${target}")
endfunction()

# The tests run under Wine, each within a time limit that ends the Wine process too.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh)
