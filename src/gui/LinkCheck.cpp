// The one source of each part's link-check library, whose real contents are the part's whole
// archive: a shared library needs a source of its own.
