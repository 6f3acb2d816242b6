/*
 * Starts a command asynchronously and pumps events until the termination callback has stored the
 * exit status and error text in the process object, from which RunToEnd copies them out.
 */
#include "tests/support/ProgramRun.h"

#include <wx/process.h>
#include <wx/sstream.h>

#include "tests/support/WxTestSupport.h"

namespace testsupport {
namespace {

class Program : public wxProcess {
public:
    Program() : wxProcess(wxPROCESS_REDIRECT) {}
    void OnTerminate(int, int status) override {
        end.exitStatus = status;
        // The program's output stays readable until this returns.
        if (wxInputStream* stream = GetErrorStream()) {
            wxStringOutputStream text;
            stream->Read(text);
            end.errors = text.GetString().utf8_str().data();
        }
        // RunToEnd's wait ends on this flag, so it is set once the other fields are filled.
        end.ended = true;
    }
    ProgramEnd end;
};

}  // namespace

ProgramEnd RunToEnd(const wxString& command, const wxExecuteEnv* env) {
    auto* program = new Program;  // deleted here once ended; wx deletes it otherwise
    const long pid = wxExecute(command, wxEXEC_ASYNC, program, env);
    // Without a positive pid there is nothing to wait for; the default result has started false.
    if (pid <= 0) {
        delete program;
        return ProgramEnd{};
    }
    if (!PumpUntil([&] { return program->end.ended; })) {
        program->Detach();
        wxProcess::Kill(static_cast<int>(pid), wxSIGKILL, wxKILL_CHILDREN);
        // Built afresh rather than copied, since the detached object is no longer this function's
        // to use.
        ProgramEnd running;
        running.started = true;
        return running;
    }
    ProgramEnd end = program->end;
    end.started = true;
    delete program;
    return end;
}

}  // namespace testsupport
