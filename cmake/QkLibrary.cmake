# qk_library(NAME DEPS dep...)
# One static library per subsystem folder, made of every .cpp in the folder.
# Headers are included as "folder/file.h" from the source root.
function(qk_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PUBLIC
    QK_DEVELOPMENT_MODE_DEFAULT=$<BOOL:${QK_DEVELOPMENT_MODE}>
    QK_ACCOUNTING_LINK_DEFAULT=$<BOOL:${QK_ACCOUNTING_LINK}>)
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()
