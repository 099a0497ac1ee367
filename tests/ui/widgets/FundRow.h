#pragma once

#include <string>
#include <string_view>

/// A growth fund's row as its window lays it out, with the cell component named `cell`.
inline std::string FundRowXml(std::string_view cell) {
    return "<Node name=\"Fund\"><Canvas/><" + std::string(cell) +
           R"xml(/>
  <Node name="TextLevel"><Text text="Level {0}"/></Node><Node name="TextGemCount"><Text/></Node>
  <Node name="BtnClaim"><Image/><Button/></Node><Node name="BtnClaimNo"/><Node name="TextClaimed"/>
</Node>)xml";
}
