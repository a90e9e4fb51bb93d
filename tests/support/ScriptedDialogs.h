/*
 * Lets a test drive code that opens dialogs. Each override appends its arguments to a public list,
 * then answers from public fields that the test sets before the call and that keep their value for
 * later calls. The fixture installs the service for the length of one test, so a test derives from
 * it, runs the code and reads the lists afterwards.
 */
#pragma once
// A dialog service that records what each dialog was asked to show and
// answers as the test says, with no window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/Dialogs.h"

namespace test_support {

class ScriptedDialogs : public vcl::TDialogService {
public:
    vcl::TModalResult Message(const vcl::TMessageRequest& request) override {
        messages.push_back(request);
        return message_answer;
    }
    bool Input(const std::string& caption, const std::string& prompt, std::string& value) override {
        // Recorded before value is overwritten, so the list keeps the text the caller offered.
        inputs.push_back({caption, prompt, value});
        if (input_accepts) value = input_answer;
        return input_accepts;
    }
    bool File(const vcl::TFileRequest& request, vcl::TFileAnswer& answer) override {
        files.push_back(request);
        // Filled in even when file_accepts is false, while Input and Color leave the caller's
        // variable alone on refusal.
        answer = file_answer;
        return file_accepts;
    }
    bool Color(const std::string& title, vcl::TColor& color) override {
        colors.push_back({title, color});
        if (color_accepts) color = color_answer;
        return color_accepts;
    }

    struct InputCall {
        std::string caption, prompt, value;
    };
    struct ColorCall {
        std::string title;
        vcl::TColor color;
    };
    std::vector<vcl::TMessageRequest> messages;
    std::vector<InputCall> inputs;
    std::vector<vcl::TFileRequest> files;
    std::vector<ColorCall> colors;

    vcl::TModalResult message_answer = vcl::mrOk;
    bool input_accepts = true;
    std::string input_answer;
    bool file_accepts = true;
    vcl::TFileAnswer file_answer;
    bool color_accepts = true;
    vcl::TColor color_answer = 0;
};

// Installs a scripted service for one test and puts the previous back.
class WithScriptedDialogs : public ::testing::Test {
protected:
    // A derived fixture with its own SetUp or TearDown must call these too, or the service is not
    // installed or stays set after dialogs is destroyed.
    void SetUp() override { previous_ = vcl::SetDialogService(&dialogs); }
    void TearDown() override { vcl::SetDialogService(previous_); }
    ScriptedDialogs dialogs;

private:
    vcl::TDialogService* previous_ = nullptr;
};

}  // namespace test_support
