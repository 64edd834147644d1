// Per-account local documents: named groups of key-value texts, each kept in one file of
// the writable directory whose name is the MD5 digest of the account, the server and the
// group name, so several players on one device never share a line-up or a lock list.
#pragma once

#include <map>
#include <string>
#include <type_traits>

#include "common/ValueCast.h"

// The document groups in use; the group name is also part of the file name's digest.
inline constexpr const char* USER_DOC_INSTANCE_LINEUP = "USER_DOC_INSTANCE_LINEUP";
inline constexpr const char* USER_DOC_ARENA_LINEUP = "USER_DOC_ARENA_LINEUP";
inline constexpr const char* USER_DOC_CARD_LOCK = "USER_DOC_CARD_LOCK";
inline constexpr const char* USER_DOC_MAIL_UNREAD = "USER_DOC_MAIL_UNREAD";
inline constexpr const char* USER_DOC_CARD_COLLECTION = "USER_DOC_CARD_COLLECTION";
inline constexpr const char* USER_DOC_FRIENDINFO = "USER_DOC_FRIENDINFO";
inline constexpr const char* USER_DOC_COLLECTDATA_OPENGAME = "USER_DOC_COLLECTDATA_OPENGAME";
inline constexpr const char* USER_DOC_COLLECTDATA_LOGINSUCCESS = "USER_DOC_COLLECTDATA_LOGINSUCCESS";
inline constexpr const char* USER_DOC_VX_ACCOUNT_DATA = "USER_DOC_VX_ACCOUNT_DATA";

struct DocumentData {
    std::string fileName;                       // below the writable directory
    std::map<std::string, std::string> values;  // written in ascending key order
};

class CUserDocument {
public:
    static CUserDocument* Shared();
    static void Purge();

    // Forgets every loaded group and keeps the two ids for the file names made from now on.
    void Init(long long accountId, int serverId);
    long long GetAccountId() const { return m_accountId; }
    int GetServerId() const { return m_serverId; }

    // Makes the group current, loading its file when the group is not loaded yet. A group
    // already loaded keeps the file it was loaded from, whatever the flags say now.
    void OpenGroup(const char* group, bool withAccount, bool withServer);
    void LoadDocument(const char* group, bool withAccount, bool withServer);
    // Creates the group when needed, empties it, sets its file and reads that file if any.
    void InitDataWithFile(const char* fileName, const char* group);

    // Writes the current group to its file through a temporary file and a rename. False
    // (and one log line) when it could not be written; false without a current group.
    bool SaveDocument();
    // Empties the current group; its file is unchanged until the next save.
    void ClearGroupDocument();

    std::string GetStringForKey(const char* key, const char* defaultValue) const;
    int GetIntegerForKey(const char* key, int defaultValue) const;
    long long GetInt64ForKey(const char* key, long long defaultValue) const;
    float GetFloatForKey(const char* key, float defaultValue) const;
    double GetDoubleForKey(const char* key, double defaultValue) const;
    bool GetBoolForKey(const char* key, bool defaultValue) const;

    // Inserts or overwrites in the current group. Tab, CR and LF become spaces in both the
    // key and the value, so no value can break the one-line-per-entry format. Nothing for
    // a null key or value or without a current group.
    void SetValueForKey(const char* key, const char* value);
    template <typename K, typename V>
        requires(!(std::is_convertible_v<const K&, const char*> && std::is_convertible_v<const V&, const char*>))
    void SetValueForKey(const K& key, const V& value) {
        SetValueForKey(CValueCast::valueToStr(key).c_str(), CValueCast::valueToStr(value).c_str());
    }
    void RemoveValueForKey(const char* key);

    // The current group's values (null without a current group), a group by name (or null).
    const std::map<std::string, std::string>* GetValueMap() const;
    const DocumentData* GetDocumentData(const char* group) const;
    const std::string& GetCurrentGroup() const { return m_currentGroup; }

    // The 32 upper-case hexadecimal digits naming a group's file.
    static std::string DocumentFileName(long long accountId, int serverId, const char* group,
                                        bool withAccount, bool withServer);
    // The full path of a document file in the writable directory.
    static std::string DocumentPath(const std::string& fileName);

    // Parses document text into values: one entry per line, split at the first tab; a line
    // without a tab is a key with an empty value; the first of two equal keys wins.
    static void ParseDocument(const std::string& text, std::map<std::string, std::string>* values);
    // The file text of the values: "key\tvalue\n" in ascending key order.
    static std::string FormatDocument(const std::map<std::string, std::string>& values);

private:
    CUserDocument() = default;
    const std::string* FindValue(const char* key) const;
    DocumentData* CurrentGroup();
    const DocumentData* CurrentGroup() const;

    long long m_accountId = 0;
    int m_serverId = 0;
    std::map<std::string, DocumentData> m_groups;
    std::string m_currentGroup;
};
