// The editor's six mouse tools, numbered as the tool mode has always been numbered.
#pragma once

enum class Tool { Add = 1, Translate = 2, Insert = 3, Select = 4, Rotate = 5, Scale = 6 };
