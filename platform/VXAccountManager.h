// The maker's own account system (channel 200100100): the account fetched from the account
// web service with the player's name and password over the request thread pool, kept in
// memory and in the local document group USER_DOC_VX_ACCOUNT_DATA (the ticket enciphered),
// and the quick-login mode the login messages read.
#pragma once

#include <set>
#include <string>

class CThreadRequest;

class VXAccountManager {
public:
    // The key-material secret holding the four-digit code that ends every account request,
    // and the code used without it.
    static constexpr const char* kRequestCodeSecret = "account.request-code";
    static constexpr const char* kDefaultRequestCode = "7093";
    static constexpr int kDefaultTimeOutSeconds = 10;

    static VXAccountManager* shared();
    // Drops the account; a request still running is then ignored when it completes.
    static void purge();

    // Fetches the account: base address / name / password / device MAC / code, name and
    // password percent-encoded. Raises GED_VX_GET_ACCOUNT_SCCEED once the account is stored,
    // or GED_VX_GET_ACCOUNT_FAILED with -1 (an argument missing, or the request failed), -2
    // (an empty answer, or one that is not the expected JSON) or the service's result.
    void RequestAccountData(const char* name, const char* password, const char* baseAddress);
    // The same at the account service address of the platform settings.
    void RequestAccountData(const char* name, const char* password);

    void LoadAccountData();
    void SaveAccountData();
    // Forgets the account in memory (id -1, empty name and ticket).
    void ClearAccountData();

    // An id other than -1 and a name and a ticket.
    bool IsAccountValid() const;
    void SetAccountName(const std::string& name) { m_accountName = name; }
    long long GetAccountID() const { return m_accountId; }
    const std::string& GetAccountName() const { return m_accountName; }
    const std::string& GetAuthTicket() const { return m_authTicket; }
    void SetAccount(long long id, const std::string& name, const std::string& ticket);
    void SetQuickLoginMode(bool quick) { m_quickLogin = quick; }
    bool IsQuickLoginMode() const { return m_quickLogin; }

    // Connect and transfer time-outs of the account request, seconds.
    void SetTimeOuts(int connectSeconds, int transferSeconds);

    // The code that ends the request path: the key-material secret, or the default.
    static std::string RequestCode();
    // The request address for these parts.
    static std::string RequestAddress(const std::string& baseAddress, const std::string& name,
                                      const std::string& password, const std::string& mac, const std::string& code);

    // Applies the body of the account web service's answer (a JSON object): the account,
    // or the failure event with its code.
    void ApplyAnswer(const std::string& body);

private:
    VXAccountManager() = default;

    static void OnRequestSucceeded(CThreadRequest* request);
    static void OnRequestFailed(CThreadRequest* request);
    // Whether the request is one of this manager's (and forgets it).
    bool TakeRequest(CThreadRequest* request);
    static void RaiseFailed(int code);

    long long m_accountId = -1;
    std::string m_accountName;
    std::string m_authTicket;
    bool m_quickLogin = true;
    int m_connectTimeOut = kDefaultTimeOutSeconds;
    int m_transferTimeOut = kDefaultTimeOutSeconds;
    std::set<int> m_requests;
};
