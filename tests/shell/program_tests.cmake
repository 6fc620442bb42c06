# Tests of the program shell (start-up, menu, command loop)
