# Every source folder is globbed: a new unit only needs its .h/.cpp files.
function(korvo_glob out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# An object library of one floor of the plug-in, only when the floor has sources.
# KORVO_SKIP_FLOORS: object libraries left out of a development build.
set(KORVO_SKIP_FLOORS "" CACHE STRING "Floors of the plug-in to leave out (development builds only)")

function(korvo_object_library name)
  cmake_parse_arguments(A "" "" "DIRS;LIBS" ${ARGN})
  if(name IN_LIST KORVO_SKIP_FLOORS)
    return()
  endif()
  korvo_glob(srcs ${A_DIRS})
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  if(srcs)
    korvo_glob(all ${A_DIRS})
    add_library(${name} OBJECT ${all})
    target_link_libraries(${name} PUBLIC ${A_LIBS})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    set_property(GLOBAL APPEND PROPERTY KORVO_PLUGIN_OBJECTS ${name})
  endif()
endfunction()
