# The compiler warnings every target is built with, and -Werror when KESTRA_WERROR is set (CI
# sets it; a user's newer compiler may bring new warnings that should not break the build).
set(KESTRA_WARNINGS
  -Wall
  -Wextra
  # A local that hides another one or a parameter: the later use reads the wrong variable.
  -Wshadow
  # An interface deleted through its base pointer without a virtual destructor leaks.
  -Wnon-virtual-dtor
  # A derived method that hides a base overload instead of overriding it is never called.
  -Woverloaded-virtual
  # A printf-style format that does not match its arguments, or is not a literal.
  -Wformat=2
  # A switch case that runs into the next one without saying so.
  -Wimplicit-fallthrough
)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND KESTRA_WARNINGS
    # The same condition tested twice in an if-else chain, or both branches alike: a copy-paste.
    -Wduplicated-cond
    -Wduplicated-branches
    # && or || on operands that make the result constant ("x == 1 && x == 2").
    -Wlogical-op
  )
endif()
add_compile_options(${KESTRA_WARNINGS})

option(KESTRA_WERROR "Treat compiler warnings as errors" OFF)
if(KESTRA_WERROR)
  add_compile_options(-Werror)
endif()
