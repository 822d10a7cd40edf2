# qk_library(NAME DEPS dep...)
# One static library per subsystem folder, made of every .cpp in the folder.
# Headers are included as "folder/file.h" from the source root. A folder
# that holds only headers so far gives an interface library.
function(qk_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} ${scope}
    QK_DEVELOPMENT_MODE_DEFAULT=$<BOOL:${QK_DEVELOPMENT_MODE}>
    QK_ACCOUNTING_LINK_DEFAULT=$<BOOL:${QK_ACCOUNTING_LINK}>)
  if(ARG_DEPS)
    target_link_libraries(${name} ${scope} ${ARG_DEPS})
  endif()
endfunction()
