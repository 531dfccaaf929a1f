# Layer rules of the source tree.
#
#   astro     plain C++ (no Qt at all)
#   paint     astro + QtGui: the painting kit of every drawing
#   forecast  astro + paint + QtCore/QtGui/QtNetwork
#   scene3d   astro + forecast + QtGui/QtOpenGL (no widgets)
#   skyviews  astro + paint + forecast + QtGui
#   quiz      QtCore
#   app       everything, the only layer with QtWidgets
#
# glimmer_check_layer(DIR FORBIDDEN_REGEX MESSAGE) refuses, at configure time,
# any source file under DIR whose #include lines match FORBIDDEN_REGEX.
function(glimmer_check_layer dir regex message)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS "${dir}/*.h" "${dir}/*.cpp")
  foreach(_f IN LISTS _files)
    file(STRINGS "${_f}" _hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${regex})")
    if(_hits)
      message(FATAL_ERROR "${message}: ${_f}: ${_hits}")
    endif()
  endforeach()
endfunction()

# A static library made of every .cpp of its folder.
function(glimmer_library name dir)
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  if(NOT _src)
    set(_empty "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${_empty}" "// no sources yet\n")
    set(_src "${_empty}")
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
endfunction()
