# Unity builds (-DVEXA_UNITY=ON): a target's C++ sources are compiled a few
# at a time as one translation unit, so that the headers they share are read,
# and the templates they share instantiated, once per batch instead of once
# per file. Source files give their helpers file-local names (anonymous
# namespaces, static), and two files may use the same name for different
# things: vexa_unity_groups() puts such files into different batches. It
# reads the names each file defines at the start of a line (functions,
# constants, classes, macros, aliases; names qualified with :: are members
# and are left out) and puts each file into the first batch that has room
# and none of its names. (The tests of a program are registered, and run,
# in the order of its batches, not of its files: each test stands alone.) A source listed by more than one target is compiled on its own.

set(VEXA_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per unity batch")

# Names the file defines at the start of a line, into ${out}.
function(vexa_unity_file_names file out)
  set(names "")
  # Lines are split at semicolons as well: each piece is looked at alone.
  file(STRINGS "${file}" lines REGEX "^[A-Za-z_#]")
  foreach(line IN LISTS lines)
    if(line MATCHES "^(TEST|TYPED_TEST|INSTANTIATE_|namespace|using namespace|template|return|else|case|default|public|private|protected|#include|#if|#endif|#else|#elif|#pragma|#undef|#error|extern \"C\")")
      continue()
    endif()
    if(line MATCHES "^#define[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND names "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(class|struct|union|enum|enum class|enum struct)[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND names "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^using[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*=")
      list(APPEND names "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^using[ \t]")
      # using-declarations may be repeated.
    elseif(line MATCHES "^([A-Z][A-Z0-9_]*)[ \t]*\\([ \t]*([A-Za-z_][A-Za-z0-9_]*)")
      # A macro that defines something (gmock's MATCHER_P(Name, ...)): its
      # first argument is the name.
      list(APPEND names "${CMAKE_MATCH_2}")
    else()
      # A declaration: the last name before the first of ( = [ { ;
      string(REGEX REPLACE "[(=[{].*$" "" head "${line}")
      # Further constants of the same declaration ("..., kBlue = 3").
      if(line MATCHES "^(static |inline )*(constexpr|const) ")
        string(REGEX MATCHALL ",[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*(=|\\[|{)" more "${line}")
        foreach(item IN LISTS more)
          string(REGEX REPLACE "^,[ \t]*([A-Za-z_][A-Za-z0-9_]*).*$" "\\1" item "${item}")
          list(APPEND names "${item}")
        endforeach()
      endif()
      if(head MATCHES "([A-Za-z_~][A-Za-z0-9_:~]*)[ \t*&]*$")
        set(name "${CMAKE_MATCH_1}")
        if(NOT name MATCHES "::" AND NOT name MATCHES "^(operator|const|constexpr|static|inline|void|int|bool|float|double|char|auto|unsigned|signed|long|short|char16_t)$")
          list(APPEND names "${name}")
        endif()
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

function(vexa_unity_groups target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY|SHARED_LIBRARY)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS 2)
    return()
  endif()
  set(batches 0)
  set(open_batches "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    # A source shared by several targets keeps one set of properties: it
    # is compiled on its own in all of them.
    get_property(owner GLOBAL PROPERTY "VEXA_UNITY_OWNER:${source}")
    if(owner AND NOT owner STREQUAL target)
      set_source_files_properties("${source}" TARGET_DIRECTORY ${owner} ${target}
        PROPERTIES UNITY_GROUP "" SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    set_property(GLOBAL PROPERTY "VEXA_UNITY_OWNER:${source}" ${target})
    vexa_unity_file_names("${source}" names)
    # The first batch with room and none of the file's names.
    set(chosen "")
    foreach(b IN LISTS open_batches)
      set(clash FALSE)
      foreach(name IN LISTS names)
        if(name IN_LIST names_${b})
          set(clash TRUE)
          break()
        endif()
      endforeach()
      if(NOT clash)
        set(chosen ${b})
        break()
      endif()
    endforeach()
    if(chosen STREQUAL "")
      math(EXPR batches "${batches} + 1")
      set(chosen ${batches})
      set(count_${chosen} 0)
      set(names_${chosen} "")
      list(APPEND open_batches ${chosen})
    endif()
    math(EXPR count_${chosen} "${count_${chosen}} + 1")
    list(APPEND names_${chosen} ${names})
    if(count_${chosen} GREATER_EQUAL VEXA_UNITY_BATCH_SIZE)
      list(REMOVE_ITEM open_batches ${chosen})
    endif()
    set_source_files_properties("${source}" TARGET_DIRECTORY ${target}
      PROPERTIES UNITY_GROUP "${target}_${chosen}")
  endforeach()
  if(batches GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endif()
endfunction()

# Every target defined in the folders given (not their subfolders).
function(vexa_unity_folders)
  foreach(dir IN LISTS ARGN)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      vexa_unity_groups(${target})
    endforeach()
  endforeach()
endfunction()
