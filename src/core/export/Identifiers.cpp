/*
 * Turns arbitrary names and paths into names that POV-Ray or VRML text can carry, and judges typed
 * POV-Ray names without altering them. The two makers run the same steps in the same order:
 * replace refused characters, fall back to a fixed name when nothing is left, guard the first
 * character, then guard against reserved words. Replacement walks the input by UTF-8 sequences and
 * asks a predicate of the target language about each one. Nothing here keeps mutable state, but
 * the POV-Ray word table must stay in byte order because it is bisected.
 */
#include "core/export/Identifiers.h"

#include "core/settings/SettingsTable.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

// The words POV-Ray 3.7 refuses after "#declare", each one tried with the parser.
constexpr std::string_view kPovReserved[] = {
    "aa_level",
    "aa_threshold",
    "abs",
    "absorption",
    "accuracy",
    "acos",
    "acosh",
    "adaptive",
    "adc_bailout",
    "agate",
    "agate_turb",
    "albedo",
    "all",
    "all_intersections",
    "alpha",
    "altitude",
    "always_sample",
    "ambient",
    "ambient_light",
    "angle",
    "anisotropy",
    "aoi",
    "aperture",
    "append",
    "arc_angle",
    "area_illumination",
    "area_light",
    "array",
    "asc",
    "ascii",
    "asin",
    "asinh",
    "assumed_gamma",
    "atan",
    "atan2",
    "atanh",
    "autostop",
    "average",
    "b_spline",
    "background",
    "bezier_spline",
    "bicubic_patch",
    "bitwise_and",
    "bitwise_or",
    "bitwise_xor",
    "black_hole",
    "blob",
    "blue",
    "blur_samples",
    "bmp",
    "bokeh",
    "bounded_by",
    "box",
    "boxed",
    "bozo",
    "break",
    "brick",
    "brick_size",
    "brightness",
    "brilliance",
    "bump_map",
    "bump_size",
    "bumps",
    "camera",
    "case",
    "caustics",
    "ceil",
    "cells",
    "charset",
    "checker",
    "chr",
    "circular",
    "clipped_by",
    "clock",
    "clock_on",
    "collect",
    "color",
    "color_map",
    "colour",
    "colour_map",
    "component",
    "composite",
    "concat",
    "cone",
    "confidence",
    "conic_sweep",
    "conserve_energy",
    "contained_by",
    "control0",
    "control1",
    "coords",
    "cos",
    "cosh",
    "count",
    "crackle",
    "crand",
    "cube",
    "cubic",
    "cubic_spline",
    "cubic_wave",
    "cutaway_textures",
    "cylinder",
    "cylindrical",
    "datetime",
    "debug",
    "declare",
    "default",
    "defined",
    "degrees",
    "density",
    "density_file",
    "density_map",
    "dents",
    "deprecated",
    "df3",
    "difference",
    "diffuse",
    "dimension_size",
    "dimensions",
    "direction",
    "disc",
    "dispersion",
    "dispersion_samples",
    "dist_exp",
    "distance",
    "div",
    "double_illuminate",
    "dtag",
    "eccentricity",
    "else",
    "elseif",
    "emission",
    "end",
    "error",
    "error_bound",
    "evaluate",
    "exp",
    "expand_thresholds",
    "exponent",
    "exr",
    "exterior",
    "extinction",
    "face_indices",
    "facets",
    "fade_color",
    "fade_colour",
    "fade_distance",
    "fade_power",
    "falloff",
    "falloff_angle",
    "false",
    "fclose",
    "file_exists",
    "filter",
    "finish",
    "fisheye",
    "flatness",
    "flip",
    "floor",
    "focal_point",
    "fog",
    "fog_alt",
    "fog_offset",
    "fog_type",
    "fopen",
    "for",
    "form",
    "frequency",
    "fresnel",
    "function",
    "gamma",
    "gather",
    "gif",
    "global_lights",
    "global_settings",
    "gradient",
    "granite",
    "gray",
    "gray_threshold",
    "green",
    "hdr",
    "height_field",
    "hexagon",
    "hf_gray_16",
    "hierarchy",
    "hollow",
    "hypercomplex",
    "if",
    "ifdef",
    "iff",
    "ifndef",
    "image_map",
    "image_pattern",
    "importance",
    "include",
    "inside",
    "inside_vector",
    "int",
    "interior",
    "interior_texture",
    "internal",
    "interpolate",
    "intersection",
    "intervals",
    "inverse",
    "ior",
    "irid",
    "irid_wavelength",
    "isosurface",
    "jitter",
    "jpeg",
    "julia",
    "julia_fractal",
    "lambda",
    "lathe",
    "leopard",
    "light_group",
    "light_source",
    "linear_spline",
    "linear_sweep",
    "ln",
    "load_file",
    "local",
    "location",
    "log",
    "look_at",
    "looks_like",
    "low_error_factor",
    "macro",
    "magnet",
    "major_radius",
    "mandel",
    "map_type",
    "marble",
    "material",
    "material_map",
    "matrix",
    "max",
    "max_extent",
    "max_gradient",
    "max_intersections",
    "max_iteration",
    "max_sample",
    "max_trace",
    "max_trace_level",
    "maximum_reuse",
    "media",
    "media_attenuation",
    "media_interaction",
    "merge",
    "mesh",
    "mesh2",
    "mesh_camera",
    "metallic",
    "method",
    "metric",
    "min",
    "min_extent",
    "minimum_reuse",
    "mm_per_unit",
    "mod",
    "mortar",
    "natural_spline",
    "nearest_count",
    "no",
    "no_bump_scale",
    "no_image",
    "no_radiosity",
    "no_reflection",
    "no_shadow",
    "noise_generator",
    "normal",
    "normal_indices",
    "normal_map",
    "normal_vectors",
    "now",
    "number_of_sides",
    "number_of_tiles",
    "number_of_waves",
    "object",
    "octaves",
    "off",
    "offset",
    "omega",
    "omnimax",
    "on",
    "once",
    "onion",
    "open",
    "orient",
    "orientation",
    "orthographic",
    "ovus",
    "panoramic",
    "parallel",
    "parametric",
    "pass_through",
    "pattern",
    "pavement",
    "perspective",
    "pgm",
    "phase",
    "phong",
    "phong_size",
    "photons",
    "pi",
    "pigment",
    "pigment_map",
    "pigment_pattern",
    "planar",
    "plane",
    "png",
    "point_at",
    "poly",
    "poly_wave",
    "polygon",
    "polynomial",
    "pot",
    "pow",
    "ppm",
    "precision",
    "precompute",
    "premultiplied",
    "pretrace_end",
    "pretrace_start",
    "prism",
    "prod",
    "projected_through",
    "pwr",
    "quadratic_spline",
    "quadric",
    "quartic",
    "quaternion",
    "quick_color",
    "quick_colour",
    "quilted",
    "radial",
    "radians",
    "radiosity",
    "radius",
    "rainbow",
    "ramp_wave",
    "rand",
    "range",
    "ratio",
    "read",
    "reciprocal",
    "recursion_limit",
    "red",
    "reflection",
    "reflection_exponent",
    "refraction",
    "render",
    "repeat",
    "rgb",
    "rgbf",
    "rgbft",
    "rgbt",
    "right",
    "ripples",
    "rotate",
    "roughness",
    "samples",
    "save_file",
    "scale",
    "scallop_wave",
    "scattering",
    "seed",
    "select",
    "shadowless",
    "sin",
    "sine_wave",
    "sinh",
    "sint16be",
    "sint16le",
    "sint32be",
    "sint32le",
    "sint8",
    "size",
    "sky",
    "sky_sphere",
    "slice",
    "slope",
    "slope_map",
    "smooth",
    "smooth_triangle",
    "solid",
    "sor",
    "spacing",
    "specular",
    "sphere",
    "sphere_sweep",
    "spherical",
    "spiral1",
    "spiral2",
    "spline",
    "split_union",
    "spotlight",
    "spotted",
    "sqr",
    "sqrt",
    "square",
    "srgb",
    "srgbf",
    "srgbft",
    "srgbt",
    "statistics",
    "steps",
    "str",
    "strcmp",
    "strength",
    "strlen",
    "strlwr",
    "strupr",
    "sturm",
    "substr",
    "subsurface",
    "sum",
    "superellipsoid",
    "switch",
    "sys",
    "t",
    "tan",
    "tanh",
    "target",
    "text",
    "texture",
    "texture_list",
    "texture_map",
    "tga",
    "thickness",
    "threshold",
    "tiff",
    "tightness",
    "tile2",
    "tiles",
    "tiling",
    "tolerance",
    "toroidal",
    "torus",
    "trace",
    "transform",
    "translate",
    "translucency",
    "transmit",
    "triangle",
    "triangle_wave",
    "triangular",
    "true",
    "ttf",
    "turb_depth",
    "turbulence",
    "type",
    "u",
    "u_steps",
    "uint16be",
    "uint16le",
    "uint8",
    "ultra_wide_angle",
    "undef",
    "union",
    "up",
    "use_alpha",
    "use_color",
    "use_colour",
    "use_index",
    "utf8",
    "uv_indices",
    "uv_mapping",
    "uv_vectors",
    "v",
    "v_steps",
    "val",
    "variance",
    "vaxis_rotate",
    "vcross",
    "vdot",
    "version",
    "vertex_vectors",
    "vlength",
    "vnormalize",
    "vrotate",
    "vstr",
    "vturbulence",
    "warning",
    "warp",
    "water_level",
    "waves",
    "while",
    "width",
    "wood",
    "wrinkles",
    "write",
    "x",
    "xyz",
    "y",
    "yes",
    "z",
};

// The lookup scans this list from end to end and nothing checks its order, so a word can be added
// anywhere.
constexpr std::string_view kVrmlReserved[] = {
    "DEF", "EXTERNPROTO", "FALSE", "IS",      "NULL",     "PROTO",        "ROUTE",
    "TO",  "TRUE",        "USE",   "eventIn", "eventOut", "exposedField", "field"};

// The order is that of std::string_view, byte by byte: digits come before "_" and "_" before the
// small letters, so "atan2" precedes "atanh" and "bump_size" precedes "bumps". A word added out of
// place stops the build here; without this check the bisection could miss words that are in the
// table.
static_assert(std::is_sorted(std::begin(kPovReserved), std::end(kPovReserved)),
              "the POV-Ray words are searched by bisection");

// Returned as it stands, without the later guards: it begins with a letter and is in neither
// reserved list.
constexpr std::string_view kUntitled = "untitled";

// The match is exact and the table is all small letters, so "sphere" is reserved while "Sphere"
// passes.
bool IsPovReserved(std::string_view word) {
    return std::binary_search(std::begin(kPovReserved), std::end(kPovReserved), word);
}

bool IsVrmlReserved(std::string_view word) {
    return std::find(std::begin(kVrmlReserved), std::end(kVrmlReserved), word) !=
           std::end(kVrmlReserved);
}

// Plain ranges rather than the functions of <cctype>, so that no locale can let in letters beyond
// ASCII.
bool IsAsciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
// Says nothing about position: a digit passes here, so callers test the first character on their
// own.
bool IsPovChar(unsigned char c) {
    return IsAsciiLetter(c) || IsDigit(c) || c == '_';
}

// The length of the UTF-8 sequence that starts at `at`, or 0 when the bytes there are not
// one (a stray continuation byte, a truncated or overlong sequence).
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    // Where char is signed, a byte such as 0xE2 would be negative and pass for ASCII below; the
    // cast prevents that. The caller must keep `at` inside the text, as the lead byte is read
    // unchecked.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    if (lead < 0x80)
        return 1;
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and
    // leads above 0xF4 would pass U+10FFFF; all of them fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // Must come before the loop, which reads up to `length` bytes. A text of 4 bytes with the lead
    // 0xC3 at index 3 gives 3 + 2 > 4, so the sequence is truncated.
    if (at + length > text.size())
        return 0;
    // A continuation byte has 10 as its top two bits. After 0xC3, the byte 0x41 masks to 0x40 and
    // the sequence is refused.
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    // ASCII has returned already, so the length is at least 2 and this byte exists.
    const unsigned char second = byte(at + 1);
    // Four leads allow only part of the continuation range. After 0xE0 and 0xF0 a low second byte
    // would be an overlong form, after 0xED a high one would be a surrogate, and after 0xF4 a high
    // one would pass U+10FFFF. For example, E0 80 80 would be a three-byte spelling of U+0000.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// One "_" for each character that `keep` refuses; a multi-byte UTF-8 character counts as
// one character.
template <class Keep> std::string ReplaceCharacters(std::string_view name, Keep&& keep) {
    std::string result;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = Utf8Length(name, at);
        // A malformed byte is taken alone, so the walk moves on by at least one byte and picks up
        // again at the next. The bytes FF 61 give "_a" when `keep` accepts letters.
        const std::string_view character = name.substr(at, length == 0 ? 1 : length);
        // `keep` sees only complete, valid sequences, never an empty view, so a predicate may read
        // the first byte without a check.
        if (length != 0 && keep(character))
            result += character;
        else
            result += '_';
        at += character.size();
    }
    return result;
}

bool IsVrmlRestChar(std::string_view character) {
    // The first byte is enough: a multi-byte character starts at 0xC2 or above, which none of the
    // tests below refuse, so accented letters stay in VRML names.
    const unsigned char c = static_cast<unsigned char>(character[0]);
    if (c <= 0x20 || c == 0x7F)
        return false;
    return std::string_view(R"("#',.[\]{})").find(static_cast<char>(c)) == std::string_view::npos;
}

} // namespace

// The result is a view into `path` and lasts no longer than the text behind it. A path that ends
// in "/" gives an empty name.
std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string FileStem(std::string_view path) {
    // The directories go first, so that a dot in one of them is not taken for the extension's:
    // "v1.2/vase" gives "vase", not "v1".
    const std::string_view name = FileName(path);
    return std::string(name.substr(0, name.find_last_of('.')));
}

std::string PovIdentifier(std::string_view name) {
    // The size test refuses multi-byte characters whole, so "é" becomes one "_" rather than two.
    // What comes out is pure ASCII.
    std::string result = ReplaceCharacters(
        name, [](std::string_view c) { return c.size() == 1 && IsPovChar(c[0]); });
    if (result.empty())
        return std::string(kUntitled);
    if (IsDigit(static_cast<unsigned char>(result[0])))
        result.insert(0, 1, '_');
    // Tested after the replacement, which can itself produce a keyword: "fog-type" becomes
    // "fog_type" and then "fog_type_". No word of the table ends in "_", so one is enough.
    if (IsPovReserved(result))
        result += '_';
    // The cut comes last so that an added "_" counts towards the limit. It cannot split a
    // character, since the text is ASCII by now, nor leave a keyword, since what is cut stays far
    // longer than any word in the table. The minimum keeps resize from padding a short name with
    // zero bytes.
    result.resize(std::min<std::size_t>(result.size(), settings::kObjectNameMaxLength));
    return result;
}

// Reports only the first rule broken, in the order length, form, keyword. A name that
// PovIdentifier has made passes all three.
std::optional<std::string> PovIdentifierProblem(std::string_view name) {
    if (name.size() > settings::kObjectNameMaxLength)
        return TooLongMessage(settings::kObjectNameMaxLength);
    // The empty test stands first because name[0] must not be read from an empty view.
    const bool wellFormed = !name.empty() && !IsDigit(static_cast<unsigned char>(name[0])) &&
                            std::all_of(name.begin(), name.end(), [](char c) {
                                return IsPovChar(static_cast<unsigned char>(c));
                            });
    if (!wellFormed)
        return std::string("   The object name must be a POV-Ray identifier:\nASCII letters, "
                           "digits and _, not beginning with a digit!");
    if (IsPovReserved(name))
        return "   The object name \"" + std::string(name) + "\" is a POV-Ray keyword!";
    return std::nullopt;
}

std::string VrmlName(std::string_view name) {
    // Unlike the POV-Ray name, this one is not cut to a length and may keep characters beyond
    // ASCII.
    std::string result = ReplaceCharacters(name, IsVrmlRestChar);
    if (result.empty())
        return std::string(kUntitled);
    // The signs are refused only in front: "-box" becomes "_-box", while "a-b" stays as it is.
    const char first = result[0];
    if (IsDigit(static_cast<unsigned char>(first)) || first == '+' || first == '-')
        result.insert(0, 1, '_');
    // The case counts: "TO" becomes "TO_", while "to" is left alone.
    if (IsVrmlReserved(result))
        result += '_';
    return result;
}
