#pragma once
// The identifiers definitions use for the platform's enumerations, by
// ordinal, as the enumerations in Controls.h, Forms.h, Graphics.h and
// ExtCtrls.h declare them.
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
inline constexpr std::string_view PositionIdents[] = {"poDesigned", "poDefault", "poScreenCenter"};
inline constexpr std::string_view PanelBevelIdents[] = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};

}  // namespace vcl::streaming
