#pragma once
// The identifiers definitions use for the platform's enumerations that
// several units publish, by ordinal, as Controls.h and Graphics.h declare
// them. An enumeration of one unit keeps its identifiers with that unit's
// registration.
#include <string_view>

namespace vcl::streaming {

inline constexpr std::string_view AlignIdents[] = {"alNone", "alTop", "alBottom", "alLeft",
                                                   "alRight", "alClient", "alCustom"};
inline constexpr std::string_view PenModeIdents[] = {
    "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot", "pmMaskPenNot",
    "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"};
inline constexpr std::string_view PenStyleIdents[] = {"psSolid", "psDash", "psDot", "psDashDot",
                                                      "psDashDotDot", "psClear", "psInsideFrame"};
inline constexpr std::string_view BrushStyleIdents[] = {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                                        "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"};
inline constexpr std::string_view FontStyleIdents[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
inline constexpr std::string_view FontPitchIdents[] = {"fpDefault", "fpVariable", "fpFixed"};

}  // namespace vcl::streaming
