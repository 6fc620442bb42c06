# End-to-end tests: screen_demo
