# End-to-end tests: info
