# Fails when a game controller reaches another one by a name written in a
# string: a renamed or mistyped operation or field there still compiles and
# silently does nothing. Controllers call each other through their slots
# (core/slots.h) and typed accessors; the describe tables are for screen-file
# actions, the console and template remapping only.
#
#   cmake -DROOT=<source tree> -P check.cmake
#
# The scene builder may find a controller it has just made by its class's own
# kTypeName (the slots are claimed only later, in the registration phase).
if(NOT ROOT)
  message(FATAL_ERROR "ROOT not set")
endif()

set(folders boxes roster tracks menu minigames effects core scene)

# {pattern, why} pairs.
set(rules
  "find_behaviour\\("
    "a controller found by its class name (use its slot)"
  "type\\(\\)\\.(op|field|routine)\\("
    "an operation, field or sequence looked up in a describe table (call it typed)"
  "FieldInfo|OpInfo|RoutineInfo"
    "a describe-table entry used between controllers"
  "[.>]start_routine\\(\""
    "another controller's timed sequence started by name (give it an operation)"
  "[.>]behaviour *\\( *\""
    "an object's behaviour found by a written type name (use get<T>())"
  "call_op|call_by_name|call_named"
    "a call-by-name helper"
  "requires *\\{ *sizeof"
    "a guard for a controller that may not be in the build"
  "__has_include\\(\"(core|menu|boxes|roster|tracks|minigames|effects)/"
    "a guard for a controller that may not be in the build")
# The scene builder's typed look-up of what it just built.
set(allowed "find_behaviour\\([A-Za-z_]+::kTypeName\\)")

set(found 0)
foreach(folder ${folders})
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      set(rest ${rules})
      while(rest)
        list(POP_FRONT rest pattern why)
        if(line MATCHES "${pattern}" AND NOT line MATCHES "${allowed}")
          file(RELATIVE_PATH shown "${ROOT}" "${source}")
          message("${shown}:${number}: ${why}:\n    ${line}")
          math(EXPR found "${found} + 1")
        endif()
      endwhile()
    endforeach()
  endforeach()
endforeach()

if(found GREATER 0)
  message(FATAL_ERROR "${found} call(s) by name between controllers")
endif()
