// The solid a curve generates: a lathe (the curve turned about the editor's left edge) or a
// prism (a closed curve extruded). The preview shows one, the mesh export writes it and
// Edit > Copy puts its POV-Ray text on the clipboard.
#pragma once

enum class Solid { Lathe = 0, Prism = 1 };
