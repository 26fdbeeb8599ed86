# Box2D: the installed package, or (BLASTCAVE_BOX2D_SOURCE) a source tree built here with our own
# flags. Debian's arm64 Box2D is compiled with multiply-adds fused, which gives other physics than
# x86-64; the cross builds that replay the golden routes build it from Debian's source instead.
set(BLASTCAVE_BOX2D_SOURCE "" CACHE PATH "Box2D source tree to build instead of the installed package")
if(BLASTCAVE_BOX2D_SOURCE)
  file(GLOB_RECURSE _box2d_src CONFIGURE_DEPENDS "${BLASTCAVE_BOX2D_SOURCE}/src/*.cpp")
  add_library(box2d_from_source STATIC ${_box2d_src})
  target_include_directories(box2d_from_source PUBLIC "${BLASTCAVE_BOX2D_SOURCE}/include"
                             PRIVATE "${BLASTCAVE_BOX2D_SOURCE}/src")
  set_target_properties(box2d_from_source PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_STANDARD 11)
  target_compile_options(box2d_from_source PRIVATE -w -ffp-contract=off)
  # Linked in, Box2D's time of impact cannot be wrapped: the game uses Box2D's own (tests skip ours).
  target_compile_definitions(box2d_from_source INTERFACE BLASTCAVE_BOX2D_LINKED_IN=1)
  add_library(box2d::box2d ALIAS box2d_from_source)
else()
  find_package(box2d REQUIRED)
endif()
