// The named pipes' own rules on Windows: our user alone may open one, both ends know the other
// for ours, and a published name cannot be taken by a second listener (a pipe made first under
// a server's name would hear its clients).
#include <gtest/gtest.h>

#include <vector>

#include "dde/dde_socket.h"
#include "dde/server_directory.h"
#include "scratch_runtime.h"
// clang-format off
#include "platform/win32_api.h"
#include <aclapi.h>
// clang-format on

namespace platform::dde {
namespace {

using testing::ScratchRuntime;

// The bytes of a TOKEN_USER, or nothing on failure. The Sid in it points into the same buffer, so
// the vector must be kept for as long as the Sid is used.
std::vector<unsigned char> OurUser() {
    std::vector<unsigned char> user;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return user;
    }
    ::DWORD size = 0;
    // This call has no buffer and is expected to fail; it is made for the size that it reports.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    user.resize(size);
    if (!GetTokenInformation(token, TokenUser, user.data(), size, &size)) {
        user.clear();
    }
    CloseHandle(token);
    return user;
}

class DdePipes : public ::testing::Test {
  protected:
    void SetUp() override {
        directory_ = ServerDirectory(true);
        ASSERT_FALSE(directory_.empty());
    }

    ScratchRuntime runtime_;
    std::string directory_;
};

TEST_F(DdePipes, OnlyOurUserMayOpenThePipe) {
    Socket listener = ListenAt(directory_ + "/progman-21.sock");
    ASSERT_TRUE(listener.open());
    Socket client;
    ASSERT_EQ(ConnectTo(directory_ + "/progman-21.sock", &client), ConnectResult::Connected);

    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The list is read through the client's handle but belongs to the pipe itself. It points into
    // the descriptor, so it must not be used after the LocalFree at the end.
    ASSERT_EQ(
        GetSecurityInfo(reinterpret_cast<HANDLE>(client.handle()), SE_KERNEL_OBJECT,
                        DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr, &descriptor),
        static_cast<::DWORD>(ERROR_SUCCESS));
    // A missing list would not mean that nobody may open the pipe: Windows then lets everybody in.
    ASSERT_NE(dacl, nullptr);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    ::DWORD revision = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(descriptor, &control, &revision));
    EXPECT_NE(control & SE_DACL_PROTECTED, 0) << "nothing inherited from elsewhere";
    // Exactly one entry, which is then shown to allow our user, leaves no room for a grant to
    // anyone else.
    ASSERT_EQ(dacl->AceCount, 1);
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(dacl, 0, &ace));
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
    EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    const std::vector<unsigned char> user = OurUser();
    ASSERT_FALSE(user.empty());
    // The user's id is stored within the entry and begins at SidStart, so the address of that
    // field is the id. The cast is needed because EqualSid takes no const pointers.
    EXPECT_TRUE(EqualSid(const_cast<::DWORD*>(&allowed->SidStart),
                         reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid));
    LocalFree(descriptor);
}

TEST_F(DdePipes, BothEndsKnowTheOtherForOurUser) {
    Socket listener = ListenAt(directory_ + "/progman-22.sock");
    ASSERT_TRUE(listener.open());
    EXPECT_FALSE(PeerIsOurUser(listener));  // no peer at all
    Socket client;
    ASSERT_EQ(ConnectTo(directory_ + "/progman-22.sock", &client), ConnectResult::Connected);
    // Wait until the client's connection has arrived before it is accepted.
    ASSERT_TRUE(WaitReadable(listener, 60000));
    Socket server = AcceptFrom(listener);
    ASSERT_TRUE(server.open());
    EXPECT_TRUE(PeerIsOurUser(server));
    EXPECT_TRUE(PeerIsOurUser(client));
    client.Close();
    // The answer comes from the live connection, so a closed end no longer has a peer to vouch
    // for.
    EXPECT_FALSE(PeerIsOurUser(client));
}

// Wine makes a second "first" instance of a pipe without a word.
bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Wine's ntdll exports this function and that of Windows does not, so finding it is enough.
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST_F(DdePipes, APublishedNameCannotBeTakenByASecondListener) {
    if (UnderWine()) {
        GTEST_SKIP() << "Wine does not refuse a second first instance of a pipe";
    }
    Socket first = ListenAt(directory_ + "/progman-23.sock");
    ASSERT_TRUE(first.open());
    // The first listener is still open here, so the name is in use when the second asks for it.
    Socket second = ListenAt(directory_ + "/progman-23.sock");
    EXPECT_FALSE(second.open());
    Socket client;
    ASSERT_EQ(ConnectTo(directory_ + "/progman-23.sock", &client), ConnectResult::Connected);
    // Opening the client succeeds with whoever owns the name, so this is what shows that it was
    // the first.
    EXPECT_TRUE(WaitReadable(first, 60000));  // the client reached the first listener
}

TEST_F(DdePipes, APublishedFileWithoutItsPipeIsStale) {
    const std::string path = directory_ + "/progman-24.sock";
    {
        // The pipe goes when this block ends, but the file that published it stays in the
        // directory.
        Socket gone = ListenAt(path);
        ASSERT_TRUE(gone.open());
    }
    Socket client;
    EXPECT_EQ(ConnectTo(path, &client), ConnectResult::Refused);
    RemoveStaleSocket(path);
    // The attributes of a file that is gone cannot be read, so this value shows the removal.
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ConnectTo(path, &client), ConnectResult::Refused);  // and nothing there now
}

}  // namespace
}  // namespace platform::dde
