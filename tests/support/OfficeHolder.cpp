// A program in the middle of an export, run by the tests as a process of its
// own so that it can be killed or crash while its office runs.
//
//   lumivert-test-officeholder <template> <target>
//
// As the document export does, a worker thread opens a Word document on the
// template through LibreOffice and fills its bookmark "code_1", then prints
// "office <pid>" (its office's process id) and waits in the middle of the
// export. A line "crash" on its input makes the program crash there; the end
// of its input makes it save the document as <target> and exit. "failed <code>"
// is printed when the template cannot be opened.
#include "export/office/LibreOfficeWordBackend.h"
#include "export/office/WordDocument.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <sys/resource.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumivert-test-officeholder <template> <target>\n");
        return 2;
    }
    const QString templatePath = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    int result = 1;
    std::thread worker([&] {
        auto backend = std::make_unique<LibreOfficeWordBackend>();
        LibreOfficeWordBackend *office = backend.get();
        WordDocument word(std::move(backend));
        const int opened = word.Open(templatePath);
        if (opened != 0) {
            std::printf("failed %d\n", opened);
            std::fflush(stdout);
            return;
        }
        word.FillBookmarks(QStringLiteral("code_"), {QStringLiteral("导出中")});
        std::printf("office %lld\n", static_cast<long long>(office->processId()));
        std::fflush(stdout);
        char line[64];
        while (std::fgets(line, sizeof line, stdin)) {
            if (std::strcmp(line, "crash\n") == 0) {
                const struct rlimit noCore = {0, 0};
                ::setrlimit(RLIMIT_CORE, &noCore);
                std::abort();
            }
        }
        result = word.SaveAs(target) ? 0 : 1;
    });
    worker.join();
    return result;
}
