# End-to-end tests: program
