# zentro_ui_area(AREA [DEPENDS area...] [LIBRARIES lib...])
# Called from src/ui/AREA/CMakeLists.txt: builds the static library zentro_<AREA> from the
# folder's *.cpp. Its users include its headers as "AREA/x.h" through a folder of forwarding
# headers in the build tree that holds this area alone: src/ui itself is on nobody's include
# path, so an include of an area that is not among the DEPENDS (directly or below them) does
# not compile.
function(zentro_ui_area area)
    cmake_parse_arguments(ARG "" "" "DEPENDS;LIBRARIES" ${ARGN})
    set(folder ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
    set(include_root ${CMAKE_CURRENT_BINARY_DIR}/include)
    foreach(header IN LISTS headers)
        get_filename_component(header_name ${header} NAME)
        file(CONFIGURE OUTPUT ${include_root}/${area}/${header_name}
            CONTENT "#include \"${header}\"\n" @ONLY)
    endforeach()
    add_library(zentro_${area} STATIC ${sources} ${headers})
    # An area may start out as headers alone.
    set_target_properties(zentro_${area} PROPERTIES AUTOMOC ON LINKER_LANGUAGE CXX)
    target_include_directories(zentro_${area} PUBLIC ${include_root})
    target_compile_definitions(zentro_${area} PUBLIC QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
    list(TRANSFORM ARG_DEPENDS PREPEND zentro_)
    target_link_libraries(zentro_${area} PUBLIC zentro_core zentro_options ${ARG_DEPENDS}
        ${ARG_LIBRARIES})
    set_property(GLOBAL APPEND PROPERTY ZENTRO_UI_AREAS ${area})
endfunction()
