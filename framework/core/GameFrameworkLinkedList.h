/*
 * Implements a doubly linked list over nodes whose addresses stay fixed. Adding takes a node from
 * the cache or allocates one and links it in; removing unlinks it, empties its value and queues it
 * in the cache. The same next_ pointer chains a node in the list or in the cache, and list_ tells
 * which of the two holds it. T must be default constructible and assignable, and searching also
 * needs ==.
 */
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "framework/core/GameFrameworkException.h"

namespace GameFramework {

// A doubly linked list that keeps removed nodes in a first-in, first-out cache and reuses them,
// so adding and removing stop allocating once the list has reached its working size. The list
// owns its nodes; callers hold Node pointers only while the node is in the list.
template <class T>
class GameFrameworkLinkedList {
public:
    class Node {
    public:
        T& Value() { return value_; }
        const T& Value() const { return value_; }
        // Null outside a list, because next_ then links the cache and must not leak out.
        Node* Next() const { return list_ != nullptr ? next_ : nullptr; }
        Node* Previous() const { return list_ != nullptr ? prev_ : nullptr; }
        // The list the node is in; null while it waits in a cache.
        const GameFrameworkLinkedList* List() const { return list_; }

    private:
        friend class GameFrameworkLinkedList;
        T value_{};
        Node* prev_ = nullptr;
        Node* next_ = nullptr;
        GameFrameworkLinkedList* list_ = nullptr;
        // Index in storage_, which lets Release find the owning pointer without a search.
        std::size_t slot_ = 0;
    };

    template <class V, class N>
    class BasicIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = V*;
        using reference = V&;

        BasicIterator() = default;
        explicit BasicIterator(N* node) : node_(node) {}
        V& operator*() const { return node_->Value(); }
        V* operator->() const { return &node_->Value(); }
        // From a removed node that waits in the cache this leads to the end, so fetch the next
        // node before removing one inside a loop.
        BasicIterator& operator++() {
            node_ = node_->Next();
            return *this;
        }
        BasicIterator operator++(int) {
            BasicIterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const BasicIterator&, const BasicIterator&) = default;

    private:
        N* node_ = nullptr;
    };
    using iterator = BasicIterator<T, Node>;
    using const_iterator = BasicIterator<const T, const Node>;

    GameFrameworkLinkedList() = default;
    // Nodes store the address of their list, so a list cannot be copied; declaring these also
    // leaves it without move operations.
    GameFrameworkLinkedList(const GameFrameworkLinkedList&) = delete;
    GameFrameworkLinkedList& operator=(const GameFrameworkLinkedList&) = delete;

    std::size_t Count() const { return count_; }
    std::size_t CachedNodeCount() const { return cachedCount_; }
    Node* First() const { return head_; }
    Node* Last() const { return tail_; }

    Node* AddFirst(T value) { return LinkBefore(head_, TakeNode(std::move(value))); }
    Node* AddLast(T value) { return LinkBefore(nullptr, TakeNode(std::move(value))); }
    Node* AddBefore(Node* node, T value) {
        CheckMember(node);
        return LinkBefore(node, TakeNode(std::move(value)));
    }
    Node* AddAfter(Node* node, T value) {
        CheckMember(node);
        // A null next_ means `node` is the last one, and LinkBefore then appends.
        return LinkBefore(node->next_, TakeNode(std::move(value)));
    }

    // Removes the first node holding `value`.
    bool Remove(const T& value) {
        // `value` is not read after the search, so it may refer into the node being removed.
        Node* node = Find(value);
        if (node == nullptr) {
            return false;
        }
        Unlink(node);
        GiveBack(node);
        return true;
    }

    void Remove(Node* node) {
        CheckMember(node);
        Unlink(node);
        GiveBack(node);
    }

    void RemoveFirst() {
        if (head_ == nullptr) {
            throw GameFrameworkException("First is invalid.");
        }
        Remove(head_);
    }

    void RemoveLast() {
        if (tail_ == nullptr) {
            throw GameFrameworkException("Last is invalid.");
        }
        Remove(tail_);
    }

    // Every node goes to the cache, first to last.
    void Clear() {
        Node* node = head_;
        head_ = tail_ = nullptr;
        count_ = 0;
        while (node != nullptr) {
            // Read first, as GiveBack overwrites next_.
            Node* next = node->next_;
            GiveBack(node);
            node = next;
        }
    }

    void ClearCachedNodes() {
        while (cacheHead_ != nullptr) {
            Node* node = cacheHead_;
            // The cache moves on before the node is freed, since its next_ goes with it.
            cacheHead_ = node->next_;
            Release(node);
        }
        cacheTail_ = nullptr;
        cachedCount_ = 0;
    }

    Node* Find(const T& value) const {
        for (Node* node = head_; node != nullptr; node = node->next_) {
            if (node->value_ == value) {
                return node;
            }
        }
        return nullptr;
    }

    Node* FindLast(const T& value) const {
        for (Node* node = tail_; node != nullptr; node = node->prev_) {
            if (node->value_ == value) {
                return node;
            }
        }
        return nullptr;
    }

    bool Contains(const T& value) const { return Find(value) != nullptr; }

    // Copies the values, first to last, into `array` from `index` on.
    void CopyTo(std::span<T> array, std::size_t index) const {
        // The first test keeps the unsigned subtraction from wrapping. With 5 places, index 3 and
        // 2 values, 5 - 3 = 2 fits; index 4 throws before anything is copied.
        if (index > array.size() || array.size() - index < count_) {
            throw GameFrameworkException("The array is too small for the list.");
        }
        for (Node* node = head_; node != nullptr; node = node->next_) {
            array[index++] = node->value_;
        }
    }

    iterator begin() { return iterator(head_); }
    iterator end() { return iterator(); }
    const_iterator begin() const { return const_iterator(head_); }
    const_iterator end() const { return const_iterator(); }

private:
    void CheckMember(const Node* node) const {
        if (node == nullptr || node->list_ != this) {
            throw GameFrameworkException("The node is not in this list.");
        }
    }

    // The oldest cached node, or a new one.
    Node* TakeNode(T value) {
        Node* node = cacheHead_;
        if (node != nullptr) {
            cacheHead_ = node->next_;
            if (cacheHead_ == nullptr) {
                cacheTail_ = nullptr;
            }
            --cachedCount_;
        } else {
            storage_.push_back(std::make_unique<Node>());
            node = storage_.back().get();
            node->slot_ = storage_.size() - 1;
        }
        node->value_ = std::move(value);
        node->prev_ = node->next_ = nullptr;
        node->list_ = this;
        return node;
    }

    // Links a node in front of `before`, or at the end when `before` is null. Adding B before C in
    // A, C gives B the neighbours A and C, then points A's next_ and C's prev_ at B. In an empty
    // list both ends become the node.
    Node* LinkBefore(Node* before, Node* node) {
        node->next_ = before;
        node->prev_ = before != nullptr ? before->prev_ : tail_;
        if (node->prev_ != nullptr) {
            node->prev_->next_ = node;
        } else {
            head_ = node;
        }
        if (before != nullptr) {
            before->prev_ = node;
        } else {
            tail_ = node;
        }
        ++count_;
        return node;
    }

    // Either side updates the neighbour's link, or the list's own end if there is no neighbour;
    // removing the only node leaves head_ and tail_ null.
    void Unlink(Node* node) {
        (node->prev_ != nullptr ? node->prev_->next_ : head_) = node->next_;
        (node->next_ != nullptr ? node->next_->prev_ : tail_) = node->prev_;
        --count_;
    }

    // Empties the node and appends it to the cache.
    void GiveBack(Node* node) {
        // Lets go of what the value held now, not when the node is reused.
        node->value_ = T{};
        node->list_ = nullptr;
        node->prev_ = nullptr;
        node->next_ = nullptr;
        (cacheTail_ != nullptr ? cacheTail_->next_ : cacheHead_) = node;
        cacheTail_ = node;
        ++cachedCount_;
    }

    // Frees a node's storage; the last stored node moves into its slot.
    void Release(Node* node) {
        // Copied because the assignment below destroys the node. With 4 nodes and slot 1 freed,
        // the owner in slot 3 moves to slot 1 and its node's slot_ becomes 1; that node keeps its
        // address, so pointers to it stay good.
        const std::size_t slot = node->slot_;
        if (slot + 1 != storage_.size()) {
            storage_[slot] = std::move(storage_.back());
            storage_[slot]->slot_ = slot;
        }
        storage_.pop_back();
    }

    // Owns listed and cached nodes alike, so between calls its size is count_ plus cachedCount_.
    std::vector<std::unique_ptr<Node>> storage_;
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    std::size_t count_ = 0;
    Node* cacheHead_ = nullptr;
    Node* cacheTail_ = nullptr;
    std::size_t cachedCount_ = 0;
};

}  // namespace GameFramework
