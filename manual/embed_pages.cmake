# Writes OUTPUT, a C++ source holding every page of PAGES_DIR as bytes.
#
# A page file is named S-PP-topic.txt: S the section (1-6, in menu order),
# PP the page within it (01, 02, ...). Each line of the file becomes a line
# of the page ending in "\n\r", the line break the viewer writes to the
# screen and the printer. Pages must be plain ASCII.
cmake_minimum_required(VERSION 3.25)

file(GLOB page_files RELATIVE ${PAGES_DIR} ${PAGES_DIR}/*.txt)
list(SORT page_files)
if(NOT page_files)
  message(FATAL_ERROR "no manual pages in ${PAGES_DIR}")
endif()

set(arrays "")
set(entries "")
set(index 0)
foreach(name ${page_files})
  if(NOT name MATCHES "^([1-9])-([0-9][0-9])-[a-z0-9-]+\\.txt$")
    message(FATAL_ERROR "manual page ${name}: the name must be S-PP-topic.txt")
  endif()
  set(section ${CMAKE_MATCH_1})
  math(EXPR page "1${CMAKE_MATCH_2} - 100")
  file(READ ${PAGES_DIR}/${name} hex HEX)
  # One "0xHH," per byte, so that the replacements below match whole bytes.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPLACE "0x0d," "" bytes "${bytes}")
  if(bytes MATCHES "0x[89a-f][0-9a-f],")
    message(FATAL_ERROR "manual page ${name}: only plain ASCII text is allowed")
  endif()
  if(NOT bytes MATCHES "0x0a,$")
    string(APPEND bytes "0x0a,")
  endif()
  string(REPLACE "0x0a," "0x0a,0x0d," bytes "${bytes}")
  string(APPEND arrays "constexpr char page_${index}[] = {${bytes}0x00};\n")
  string(APPEND entries "    {${section}, ${page}, std::string_view(page_${index}, sizeof page_${index} - 1)},\n")
  math(EXPR index "${index} + 1")
endforeach()

set(text "// Made from manual/pages/*.txt when the program is built; edit the pages, not this file.\n\n")
string(APPEND text "#include \"manual/embedded_pages.h\"\n\nnamespace qk::manual {\n\nnamespace {\n\n")
string(APPEND text "${arrays}\nconst std::array<EmbeddedPage, ${index}> embedded_page_table{{\n${entries}}};\n\n")
string(APPEND text "}  // namespace\n\n")
string(APPEND text "std::span<const EmbeddedPage> embedded_pages() { return embedded_page_table; }\n\n")
string(APPEND text "}  // namespace qk::manual\n")

# Rewritten only when it changes, so that an unchanged manual is not rebuilt.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${text}")
