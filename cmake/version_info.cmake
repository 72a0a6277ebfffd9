# Version resources for the release's Windows files: each DLL and EXE names
# the project's version (project() in CMakeLists.txt, the one source of it),
# its product, what it is and its file name.

# Writes the resource script for FILE_NAME (Kestrane.dll, ...) into the
# current binary folder and sets OUT_VAR to its path.
function(kestrane_version_rc out_var file_name description)
  set(KESTRANE_RC_FILE_NAME ${file_name})
  set(KESTRANE_RC_DESCRIPTION ${description})
  get_filename_component(KESTRANE_RC_INTERNAL_NAME ${file_name} NAME_WE)
  # VFT_APP or VFT_DLL
  if(file_name MATCHES "\\.exe$")
    set(KESTRANE_RC_FILE_TYPE 1)
  else()
    set(KESTRANE_RC_FILE_TYPE 2)
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/version/${file_name}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  set(${out_var} ${rc} PARENT_SCOPE)
endfunction()

# The resource compiled into a target that MinGW links.
function(kestrane_version_info target description)
  if(NOT WIN32)
    return()
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "EXECUTABLE")
    set(suffix .exe)
  else()
    set(suffix .dll)
  endif()
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  kestrane_version_rc(rc ${name}${suffix} "${description}")
  target_sources(${target} PRIVATE ${rc})
endfunction()
