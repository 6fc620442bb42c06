# Tests of the title and information screens
