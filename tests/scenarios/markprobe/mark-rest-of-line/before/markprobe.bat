older text
of two lines
