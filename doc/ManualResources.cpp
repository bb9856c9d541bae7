// The library that carries the manual and its pictures in its resources; it has no code of
// its own.
