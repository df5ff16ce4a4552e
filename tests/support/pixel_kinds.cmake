# The library pixel_kinds: which kind of pixel a colour is, for the C++
# pixel judges (the frame's tests and the end-to-end harness). Its figures
# are those of pixel_kinds.json, which the browser suites read as it is: the
# header pixel_kinds_bounds.h is made from it here, and a change to it
# configures the build again.
set(pixel_kinds_file ${CMAKE_CURRENT_LIST_DIR}/pixel_kinds.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pixel_kinds_file})
file(READ ${pixel_kinds_file} pixel_kinds_json)
# pixel_kinds_figure(out KEY...): the figure at KEY... as C++, a list as an
# initializer ({0, 0, 200}).
function(pixel_kinds_figure out)
  string(JSON type TYPE "${pixel_kinds_json}" ${ARGN})
  if(type STREQUAL ARRAY)
    string(JSON count LENGTH "${pixel_kinds_json}" ${ARGN})
    math(EXPR last "${count} - 1")
    set(items)
    foreach(i RANGE ${last})
      string(JSON item GET "${pixel_kinds_json}" ${ARGN} ${i})
      list(APPEND items ${item})
    endforeach()
    list(JOIN items ", " items)
    set(${out} "{${items}}" PARENT_SCOPE)
  else()
    string(JSON value GET "${pixel_kinds_json}" ${ARGN})
    set(${out} ${value} PARENT_SCOPE)
  endif()
endfunction()
set(pixel_kinds_header
  "// Made by the build from tests/support/pixel_kinds.json: change that file.\n#pragma once\n\nnamespace pixel_kinds {\n")
foreach(entry "int;kBackgroundMax[3];background;max" "int;kTextMin[3];text;min" "int;kSeaMin[3];sea;min"
    "int;kSeaMax[3];sea;max" "int;kLandCoast[3];land;coast" "int;kLandPeak[3];land;peak"
    "double;kLandOffLine;land;off_line" "double;kLandPastEnds;land;past_ends")
  list(POP_FRONT entry type name)
  pixel_kinds_figure(figure ${entry})
  string(APPEND pixel_kinds_header "inline constexpr ${type} ${name} = ${figure};\n")
endforeach()
string(APPEND pixel_kinds_header "}  // namespace pixel_kinds\n")
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/support/pixel_kinds_bounds.h CONTENT "${pixel_kinds_header}")
add_library(pixel_kinds STATIC ${CMAKE_CURRENT_LIST_DIR}/pixel_kinds.cpp)
target_include_directories(pixel_kinds PUBLIC ${CMAKE_CURRENT_LIST_DIR} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/support)
